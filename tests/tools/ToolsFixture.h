#pragma once
// The real "Gameplay" scene driven headless with a chosen car (placed by the
// vehicle stager, as the car selection would choose it), and a finger that
// drags the tools over it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "wash/Gameplay.h"

namespace engine {
class Camera;
}

class ToolsFixture : public ::testing::Test {
protected:
    // drawn: with the renderer (headless), for tests that look at the picture.
    explicit ToolsFixture(bool drawn = false) : h(options(drawn)) {}
    static engine::testing::HarnessOptions options(bool drawn);
    engine::testing::Harness h;
    Gameplay* g = nullptr;
    int car = 0;  // the car index (SelectCar::ActiveItemNo - 1)

    // Loads the wash with car index `carIndex` and runs to the first bay.
    // The stager draws which actions a car gets; the wash is started again
    // with other random seeds until every action code in `needed` is offered
    // and every one in `removed` is not.
    void startWash(int carIndex, std::initializer_list<const char*> needed = {},
                   std::initializer_list<const char*> removed = {});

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
    // Rubs the finger in small circles around a point, a frame per move,
    // until done() holds or the time is up; false if the time ran out.
    bool scrub(engine::Vec3 centre, double maxSeconds, const std::function<bool()>& done,
               float radius = 0.15f);

    // Draws the frame and saves it as <build>/screenshots/<name>.png; the
    // frame is returned for checks.
    engine::PixelImage shot(const std::string& name);
    // Pixels that differ clearly between two frames inside a world rectangle.
    int changedPixels(const engine::PixelImage& a, const engine::PixelImage& b,
                      engine::Vec3 worldMin, engine::Vec3 worldMax);

private:
    engine::Vec3 finger_{};
    bool down_ = false;
};
