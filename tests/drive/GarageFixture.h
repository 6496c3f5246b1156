#pragma once
// The real garage scene "Main_Menu" in the headless harness: entered the way
// the hub enters it (it loads itself once more), its buttons tapped where
// they show on the screen, its panels and counters read as a child sees them.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "platform/Prefs.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Text.h"

namespace garagetest {

using namespace engine;

inline engine::testing::HarnessOptions options(bool drawn = false) {
    engine::testing::HarnessOptions o;
    if (drawn) {
        o.width = 960;
        o.height = 540;
    }
    o.setup = [drawn](Engine& e) {
        addStandardSubsystems(e, {.renderer = drawn, .headless = true});
        content::registerScenes(e);
    };
    return o;
}

class Garage {
public:
    explicit Garage(engine::testing::HarnessOptions o = options()) : h(std::move(o)) {
        h.engine().scenes().onSceneLoaded([this](const std::string&) { ++loads; });
    }
    engine::testing::Harness h;
    int loads = 0;

    Engine& e() { return h.engine(); }
    Prefs& prefs() { return h.engine().prefs(); }

    // Loads "Main_Menu" and waits out its self-reload.
    bool enter() {
        const int before = loads;
        if (!h.load("Main_Menu")) return false;
        h.runUntil([&] { return loads >= before + 2; }, 1);
        h.step(2);
        return h.engine().scenes().activeSceneName() == "Main_Menu";
    }

    bool shown(const std::string& path) {
        Object* o = h.find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        auto* t = h.component<Text>(path);
        return t ? t->text : "(no text at " + path + ")";
    }
    int coinsShown() { return std::atoi(text("Canvas/TopBar/Coins/CoinPlate/CoinsTXT").c_str()); }

    Vec2 screenOf(const std::string& path) {
        Object* o = h.find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        return Camera::main(e())->worldToScreen(o->transform().position()).xy();
    }
    // A tap where the object shows, and a moment for what it starts.
    void tap(const std::string& path) {
        h.tap(screenOf(path));
        h.step(2);
    }
};

inline constexpr const char* kCarPicker = "Canvas/CarPicker";
inline constexpr const char* kLevelPicker = "Canvas/LevelPicker";
inline constexpr const char* kUpgrade = "Canvas/Upgrade";

}  // namespace garagetest
