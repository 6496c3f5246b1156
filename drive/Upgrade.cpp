/*
 * Shows and sells the upgrade steps of the selected car, keeping every step reached in the prefs.
 * LoadUpgrade reads the car's id and fills the screen; each upgrade button goes through buy, which
 * takes the coins, stores the next step and refreshes that kind's widgets. One Kind record per
 * upgrade holds pointers to the members it uses, so the same code serves all four. StartGame
 * passes the selected car on to the drive and loads the level.
 */
#include "drive/Upgrade.h"

#include "drive/GarageKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The prefix is part of the saved key: with id 3 the engine step is stored under "Engine3".
// UpgradeLoader reads the same keys, so a prefix changed here must change there too.
const Upgrade::Kind Upgrade::kEngine{"Engine", &Upgrade::enginePrice, &Upgrade::TorqueTXT,
                                     &Upgrade::priceTorqueTXT, &Upgrade::TorqueBar};
const Upgrade::Kind Upgrade::kFuel{"Fuel", &Upgrade::fuelPrice, &Upgrade::FuelTXT,
                                   &Upgrade::priceFuelTXT, &Upgrade::FuelBar};
const Upgrade::Kind Upgrade::kSuspension{"Suspension", &Upgrade::suspensionPrice,
                                         &Upgrade::SuspensionTXT, &Upgrade::priceSuspensionTXT,
                                         &Upgrade::SuspensionBar};
const Upgrade::Kind Upgrade::kSpeed{"Speed", &Upgrade::speedPrice, &Upgrade::SpeedTXT,
                                    &Upgrade::priceSpeedTXT, &Upgrade::SpeedBar};

void Upgrade::play(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->playOneShot(clip);
}

void Upgrade::showPrice(const Kind& k, int step) {
    const std::vector<int>& prices = this->*k.prices;
    // A step equal to the list's length means that all steps are bought, so there is no next price
    // to show.
    if (engine::Text* t = (this->*k.priceText).get())
        t->text =
            step < int(prices.size()) ? std::to_string(prices[size_t(step)]) + " $" : "Completed";
}

void Upgrade::showStep(const Kind& k, const std::string& label, int step) {
    const int n = int((this->*k.prices).size());
    if (engine::Text* t = (this->*k.stepText).get())
        t->text = label + std::to_string(step) + " / " + std::to_string(n);
    // Step 2 of 5 fills 0.4 of the bar. An empty price list gives 0 instead of a division by zero.
    if (engine::Image* bar = (this->*k.bar).get()) bar->fillAmount = n > 0 ? float(step) / n : 0;
}

void Upgrade::LoadUpgrade() {
    // This must come before the loops, because key() builds each prefs key from id.
    id = prefs().getInt("SelectedCar", 0);
    for (const Kind* k : {&kEngine, &kFuel, &kSuspension, &kSpeed})
        showStep(*k, "Level: ", prefs().getInt(key(*k), 0));
    garage::showCoins(prefs(), CoinsTXT.get());
    for (const Kind* k : {&kEngine, &kFuel, &kSuspension, &kSpeed})
        showPrice(*k, prefs().getInt(key(*k), 0));
}

void Upgrade::buy(const Kind& k) {
    const std::vector<int>& prices = this->*k.prices;
    const int step = prefs().getInt(key(k), 0);
    // A step outside the list (a damaged key) is treated as the last one.
    if (step < 0 || step >= int(prices.size())) return;
    // When the coins can't be spent, the shop opens and the stored step stays as it was.
    if (!garage::spend(prefs(), prices[size_t(step)])) {
        if (Shop) Shop->setActive(true);
        play(Caution);
        return;
    }
    play(Buy);
    // The new step may equal the list's length; showPrice then writes "Completed" and the next buy
    // returns early.
    prefs().setInt(key(k), step + 1);
    garage::showCoins(prefs(), CoinsTXT.get());
    showStep(k, "Level : ", step + 1);
    showPrice(k, step + 1);
}

void Upgrade::EngineUpgrade() {
    buy(kEngine);
}
void Upgrade::FuelUpgrade() {
    buy(kFuel);
}
void Upgrade::SuspensionUpgrade() {
    buy(kSuspension);
}
void Upgrade::SpeedUpgrade() {
    buy(kSpeed);
}

void Upgrade::StartGame() {
    if (Loading) Loading->setActive(true);
    // The drive takes the car chosen and upgraded here.
    prefs().setInt("selectv", prefs().getInt("SelectedCar", 0));
    // The name is built from the stored index, so a SelectedLevel of 3 asks for "Level3".
    scenes().loadSceneAsync("Level" + std::to_string(prefs().getInt("SelectedLevel", 0)));
    object().setActive(false);
}

const engine::MethodTable& Upgrade::methods() const {
    // Built once, on the first call, and shared by all instances.
    static const auto table = engine::MethodTable::of<Upgrade>({
        {"LoadUpgrade", &Upgrade::LoadUpgrade},
        {"EngineUpgrade", &Upgrade::EngineUpgrade},
        {"FuelUpgrade", &Upgrade::FuelUpgrade},
        {"SuspensionUpgrade", &Upgrade::SuspensionUpgrade},
        {"SpeedUpgrade", &Upgrade::SpeedUpgrade},
        {"StartGame", &Upgrade::StartGame},
    });
    return table;
}
