#pragma once
// The screens from launch to the wash, driven headless as a child would:
// real scenes, every subsystem but drawing, taps on what a child sees.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "platform/Prefs.h"
#include "platform/StandardSubsystems.h"
#include "platform/testing/Harness.h"

class ShellFixture : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.setup = [](engine::Engine& e) {
            engine::addStandardSubsystems(e, {.renderer = false});
            content::registerScenes(e);
        };
        return o;
    }
    engine::testing::Harness h{options()};

    engine::Engine& e() { return h.engine(); }
    engine::Prefs& prefs() { return h.engine().prefs(); }
    const std::string& scene() { return h.engine().scenes().activeSceneName(); }
    bool active(const std::string& path) {
        engine::Object* o = h.find(path);
        return o && o->activeInHierarchy();
    }
    // Taps a UI object (or a world object) where it shows on screen.
    void tap(const std::string& path);
    // Where an object shows on screen: through the main camera, or straight
    // for an object on a screen canvas.
    engine::Vec2 screenPoint(engine::Object& o);
    // Answers the grown-ups' gate that stands open, as a grown-up would.
    void answerGate();
    // Today's reward was taken already, so the hub's calendar stays out of the
    // way of what a test looks at.
    void rewardTakenToday();
    // Steps until the named scene is the active one; false after maxSeconds.
    bool reach(const std::string& sceneName, double maxSeconds = 15);
};
