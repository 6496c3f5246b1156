/*
 * Prepares the stored state when the menu scene starts and offers small actions for its buttons.
 * The "FirstRun" entry decides whether the defaults are written, and the "Loaded" entry carries
 * the progress of the reload from one start to the next. The coin label is refreshed last, after
 * the first-run grant.
 */
#include "drive/MenuTools.h"

#include "drive/GarageKeys.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/Services.h"
#include "platform/ui/Text.h"

void MenuTools::start() {
    engine::Prefs& p = prefs();
    // Marked "True" at once, so later starts neither grant the coins again nor overwrite the
    // player's settings.
    if (p.getString("FirstRun") != "True") {
        p.setString("FirstRun", "True");
        p.addInt("Coins", startScore, 0);
        p.setInt("Resolution", 2);
        p.setFloat("EngineVolume", 0.74f);
        p.setFloat("MusicVolume", 1);
        p.setInt("ShowDistance", garage::kOwned);
        p.setInt("CoinAudio", garage::kOwned);
        p.setInt("Car0", garage::kOwned);
        p.setInt("Level0", garage::kOwned);
    }
    // Entered from elsewhere, the menu loads itself once more.
    if (p.getInt("Loaded", 0) != 3) {
        scenes().loadScene(scenes().activeSceneName());
        // The 3 tells the next start that it is the reloaded one. That start writes 7, so a later
        // entry reloads again: 0, 3, 7, 3, 7.
        p.setInt("Loaded", 3);
    } else {
        p.setInt("Loaded", 7);
    }
    garage::showCoins(p, CoinsTXT.get());
}

void MenuTools::update() {
    // With the setting off, the key is not even read.
    if (!developerKeyOn || !engine().input().keyDown(developerKey)) return;
    prefs().addInt("Coins", startScore, 0);
    garage::showCoins(prefs(), CoinsTXT.get());
}

void MenuTools::SetTrue(engine::Object* obj) {
    if (obj) obj->setActive(true);
}

void MenuTools::SetFalse(engine::Object* obj) {
    if (obj) obj->setActive(false);
}

void MenuTools::ToggleObject(engine::Object* obj) {
    if (obj) obj->setActive(!obj->activeSelf());
}

void MenuTools::LoadLevel(std::string name) {
    scenes().loadScene(name);
}

void MenuTools::LoadLevelAsync(std::string name) {
    scenes().loadSceneAsync(name);
}

void MenuTools::OpenURL(std::string url) {
    engine().services().openURL(url);
}

void MenuTools::Exit() {
    engine().requestQuit();
}

const engine::MethodTable& MenuTools::methods() const {
    static const auto table = engine::MethodTable::of<MenuTools>({
        {"LoadLevel", &MenuTools::LoadLevel},
        {"LoadLevelAsync", &MenuTools::LoadLevelAsync},
        {"OpenURL", &MenuTools::OpenURL},
        {"Exit", &MenuTools::Exit},
    });
    return table;
}
