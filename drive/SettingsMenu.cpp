/*
 * Keeps the settings panel and the stored preferences in step. start() reads the stored values
 * into the controls, and each setter writes one control or choice back under the same key. The two
 * switches are stored through a sequence, the volumes and choices at once. The code box writes
 * coins and ownership into the same preferences that the garage's menus read.
 */
#include "drive/SettingsMenu.h"

#include "drive/GarageKeys.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"

namespace {
constexpr int kAllItems = 100;  // "own them all" codes: items 0 to 99
}

void SettingsMenu::start() {
    // Switches are stored as kOwned or 0, so a key never written shows as off.
    if (showDistance)
        showDistance->setIsOn(prefs().getInt("ShowDistance", 0) == garage::kOwned, false);
    if (coinAudio) coinAudio->setIsOn(prefs().getInt("CoinAudio", 0) == garage::kOwned, false);
    showResolution(prefs().getInt("Resolution", 0));
    showQuality(prefs().getInt("Quality", 0));
    if (engineVolume) engineVolume->setValue(prefs().getFloat("EngineVolume", 0), false);
    if (musicVolume) musicVolume->setValue(prefs().getFloat("MusicVolume", 0), false);
}

void SettingsMenu::showResolution(int val) {
    static const char* const labels[] = {"500", "720P", "1080P"};
    // The range test guards the array: 2 shows "1080P", while 3 or -1 leaves the label unchanged.
    if (currentResolution && val >= 0 && val < 3) currentResolution->text = labels[val];
}

void SettingsMenu::showQuality(int val) {
    if (!currentQuality) return;
    // Other levels leave the label as it was.
    if (val == 0) currentQuality->text = "Low";
    // Levels are not consecutive here: only 0, 3 and 5 have a label.
    if (val == 3) currentQuality->text = "Medium";
    if (val == 5) currentQuality->text = "High";
}

void SettingsMenu::SetEngineVolume() {
    if (engineVolume) prefs().setFloat("EngineVolume", engineVolume->value());
}

void SettingsMenu::SetMusicVolume() {
    if (musicVolume) prefs().setFloat("MusicVolume", musicVolume->value());
}

// Both parameters are copies, because the sequence goes on after SetShowDistance or SetCoinAudio
// has returned.
engine::Sequence SettingsMenu::StoreToggle(engine::Handle<engine::Toggle> toggle, std::string key) {
    co_await engine::EndOfFrame();
    // Tested after the wait, since the toggle may be gone by the end of the frame.
    if (toggle) prefs().setInt(key, toggle->isOn() ? garage::kOwned : 0);
}

void SettingsMenu::SetShowDistance() {
    startSequence(StoreToggle(showDistance, "ShowDistance"));
}

void SettingsMenu::SetCoinAudio() {
    startSequence(StoreToggle(coinAudio, "CoinAudio"));
}

void SettingsMenu::SetResolution(int val) {
    prefs().setInt("Resolution", val);
    showResolution(val);
}

// The level is stored and labelled first, then handed to the engine's services; a level without a
// label is still stored and applied.
void SettingsMenu::SetQualityLevel(int val) {
    prefs().setInt("Quality", val);
    showQuality(val);
    engine().services().setQualityLevel(val);
}

void SettingsMenu::ownAll(const char* prefix) {
    for (int n = 0; n < kAllItems; ++n) prefs().setInt(prefix + std::to_string(n), garage::kOwned);
}

void SettingsMenu::EnterCheat() {
    if (!activateCheats || !cheatBox) return;
    const std::string& text = cheatBox->text();
    // Leaving here on empty text is what keeps an unset code from matching in the comparisons
    // below.
    if (text.empty()) return;
    // The tests are independent, so a text set for several codes triggers all of them, and
    // entering a coin code again adds its coins again.
    if (text == codes.coins10000) prefs().addInt("Coins", 10000, 0);
    if (text == codes.coins100000) prefs().addInt("Coins", 100000, 0);
    if (text == codes.coins1000000) prefs().addInt("Coins", 1000000, 0);
    // Item 0 has no code of its own; the codes run from index 0 for item 1 to index 9 for item 10.
    for (int n = 1; n <= 10; ++n) {
        if (text == codes.level[size_t(n - 1)])
            prefs().setInt("Level" + std::to_string(n), garage::kOwned);
        if (text == codes.car[size_t(n - 1)])
            prefs().setInt("Car" + std::to_string(n), garage::kOwned);
    }
    if (text == codes.allLevels) ownAll("Level");
    if (text == codes.allCars) ownAll("Car");
}

const engine::MethodTable& SettingsMenu::methods() const {
    static const auto table = engine::MethodTable::of<SettingsMenu>({
        {"SetEngineVolume", &SettingsMenu::SetEngineVolume},
        {"SetMusicVolume", &SettingsMenu::SetMusicVolume},
        {"SetShowDistance", &SettingsMenu::SetShowDistance},
        {"SetCoinAudio", &SettingsMenu::SetCoinAudio},
        {"SetResolution", &SettingsMenu::SetResolution},
        {"SetQualityLevel", &SettingsMenu::SetQualityLevel},
        {"EnterCheat", &SettingsMenu::EnterCheat},
    });
    return table;
}
