#pragma once
// The real "Gameplay" scene driven headless with a chosen car, and a finger
// that drags the tools over it. Until the vehicle stager puts a car into the
// bay, the fixture copies the chosen car model into it itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/Harness.h"
#include "wash/Gameplay.h"

namespace engine {
class Camera;
}

class ToolsFixture : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options();
    engine::testing::Harness h{options()};
    Gameplay* g = nullptr;
    int car = 0;  // the car index (SelectCar::ActiveItemNo - 1)

    // Loads the wash with car index `carIndex` and runs to the first bay.
    void startWash(int carIndex);

    bool active(const std::string& path);
    engine::Vec3 at(const std::string& path);  // world position
    engine::Vec2 screen(engine::Vec3 world);
    engine::Vec3 world(engine::Vec2 screen);

    // Picks a tool as a child would: taps its button (or, when the stager
    // took this car's button away, calls the handler the button would).
    void choose(const char* button, const char* handler);

    // The finger: down, moves of one frame each, up.
    void press(engine::Vec3 worldPoint);
    void moveTo(engine::Vec3 worldPoint, int frames = 1);
    void release();
    engine::Vec3 finger() const { return finger_; }

    // Holds the finger still for about `seconds` of game time.
    void hold(double seconds) { h.runFor(seconds); }

private:
    engine::Vec3 finger_{};
    bool down_ = false;
    void placeTestCar();
};
