/*
 * Works directly on the saved keys and keeps no copy of the balance, so a check sees what the last
 * purchase left.
 */
#include "drive/GarageKeys.h"

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace garage {

bool owned(const engine::Prefs& prefs, const std::string& key) {
    return prefs.getInt(key, 0) == kOwned;
}

bool spend(engine::Prefs& prefs, int price) {
    // A price equal to the balance passes and leaves 0.
    if (prefs.getInt("Coins", 0) < price) return false;
    prefs.addInt("Coins", -price, 0);
    return true;
}

void showCoins(const engine::Prefs& prefs, engine::Text* text) {
    if (text) text->text = std::to_string(prefs.getInt("Coins", 0));
}

std::optional<int> priceAt(engine::Log& log, const std::vector<int>& entries, int index,
                           const char* who) {
    // The sign test must come first, because casting -1 to size_t would give a huge index.
    if (index >= 0 && index < int(entries.size())) return entries[size_t(index)];
    log.warning(std::string(who) + ": no price for item " + std::to_string(index));
    return std::nullopt;
}

}  // namespace garage
