#pragma once
// The real "Gameplay" scene driven by a finger: choose a tool with its
// button, grab it and drag it over the car the vehicle stager placed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/Engine.h"
#include "platform/testing/Harness.h"
#include "wash/Gameplay.h"

namespace engine {
class Renderer;
}

class ToolsFixture : public ::testing::Test {
protected:
    // Tests that want pictures say so before wash().
    bool drawing = false;

    std::unique_ptr<engine::testing::Harness> harness;
    Gameplay* g = nullptr;

    // Loads the wash with car carIndex and a tool set that keeps the action
    // (the stager draws the set from the seed, so seeds are tried in turn).
    void wash(int action, int carIndex = 0) { wash({action}, carIndex); }
    void wash(std::initializer_list<int> actions, int carIndex = 0);
    engine::testing::Harness& h() { return *harness; }
    engine::Engine& e() { return harness->engine(); }

    // Through the arrival, until the first row of buttons is shown and input is free.
    void arrive();
    // The controller's bay change as far as the buttons go: the second row shows.
    void showSecondRow();
    // Taps the action's button as a finger would.
    void choose(int action);

    engine::Object* obj(const std::string& path) { return e().scene().find(path); }
    template <class T>
    T* tool(const std::string& path) {
        engine::Object* o = e().scene().find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    engine::Vec3 world(const std::string& path);
    engine::Vec2 screen(engine::Vec3 worldPoint);

    // A finger that presses on grab (a world point on the tool), starts the
    // drag with a small move and carries the grabbed point to to in the given
    // number of frames; it stays down until lift().
    void grab(engine::Vec3 grabPoint);
    void moveTo(engine::Vec3 to, int frames = 1);
    void lift();
    // For the tools that ease after the finger: the finger itself goes to a world point.
    void fingerTo(engine::Vec3 to, int frames = 1);
    void hold(double seconds) { h().runFor(seconds); }
    engine::Vec2 fingerOffset_{};  // screen offset of the grabbed point from the finger
    engine::Vec2 finger_{};

    float alpha(const std::string& path);
    int stars(int action);
    engine::Renderer* renderer();
    // Writes the frame to $TOOLS_SCREENSHOT_DIR/name.png when that is set
    // (drawn at 640x360, or 1280x720 with TOOLS_BIG set).
    void screenshot(const std::string& name);
};
