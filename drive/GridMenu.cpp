/*
 * Carries out the choose and buy steps on keys made of a prefix and an item number, such as
 * "Car2". A purchase goes through price, payment, ownership mark and display in that order, and
 * stops if there is no price or too few coins.
 */
#include "drive/GridMenu.h"

#include "drive/GarageKeys.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

void GridMenu::hideOwnedLocks(const engine::Prefs& prefs, const std::string& prefix) const {
    for (size_t i = 0; i < locks.size(); ++i)
        if (locks[i] && garage::owned(prefs, prefix + std::to_string(i)))
            locks[i]->setActive(false);
}

void GridMenu::choose(engine::Prefs& prefs, const char* selectedKey, int chosen) const {
    prefs.setInt(selectedKey, chosen);
    if (nextMenu) nextMenu->setActive(true);
    if (currentMenu) currentMenu->setActive(false);
}

void GridMenu::buy(engine::Prefs& prefs, engine::Log& log, const std::string& prefix,
                   int num) const {
    const auto price = garage::priceAt(log, priceList, num, "GridMenu");
    if (!price) return;
    if (!garage::spend(prefs, *price)) {
        if (shop) shop->setActive(true);
        return;
    }
    prefs.setInt(prefix + std::to_string(num), garage::kOwned);
    // priceAt has already ruled out a negative num, but locks can be shorter than priceList, so
    // the upper end is tested here.
    if (num < int(locks.size()) && locks[size_t(num)]) locks[size_t(num)]->setActive(false);
    garage::showCoins(prefs, CoinsTXT.get());
}
