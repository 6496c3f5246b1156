/*
 * Runs the Gameplay scene through a harness and plays the part of a finger on it. startWash()
 * comes first, since it loads the scene and sets g, which choose() falls back on. Finger positions
 * are given in world space, projected by the main camera and sent as pointer events, each followed
 * by a frame step so that the scene has handled them before the test goes on. finger_ carries the
 * last position from one call to the next: moves start from it and the release happens there.
 * Pictures are drawn on request and compared pixel by pixel inside a world rectangle.
 */
#include "ToolsFixture.h"

#include <cmath>
#include <filesystem>

#include "content/cars/CarTable.h"
#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Camera.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

engine::testing::HarnessOptions ToolsFixture::options(bool drawn) {
    engine::testing::HarnessOptions o;
    if (drawn) {  // a quarter of the pixels keeps drawn tests quick
        o.width = 960;
        o.height = 540;
    }
    // drawn is captured by value because the lambda leaves with the returned options and outlives
    // the parameter.
    o.setup = [drawn](engine::Engine& e) {
        // Only the shots are drawn.
        engine::addStandardSubsystems(e,
                                      {.renderer = drawn, .headless = true, .everyFrame = false});
        content::registerScenes(e);
    };
    return o;
}

void ToolsFixture::startWash(int carIndex, std::initializer_list<const char*> needed,
                             std::initializer_list<const char*> removed) {
    car = carIndex;
    // Car numbers start at 1 here, so index 0 becomes 1. Both statics are set before the load, so
    // the scene finds them from its first frame.
    SelectCar::ActiveItemNo = carIndex + 1;
    MoveVehicle::wheelsCount = content::cars::car(carIndex).wheelCount;
    for (uint32_t seed = 1;; ++seed) {
        ASSERT_LT(seed, 200u) << "no tool set with the needed actions";
        // The seed is set before the load so that draws made during the load and the first step
        // depend on it. Seeds run from 1 to 199; reaching 200 fails the test instead of looping
        // forever.
        h.engine().random().seed(seed);
        ASSERT_TRUE(h.load("Gameplay"));
        h.step();
        // Fetched again after each load, because the pointer from the previous try belongs to a
        // replaced scene.
        g = Gameplay::Instance.get();
        ASSERT_NE(g, nullptr);
        // The list names what was taken away: a needed code must be absent from it and a removed
        // one present. With both lists empty the first seed is accepted.
        bool offered = true;
        for (const char* code : needed)
            if (g->RemovedToolsList.find(code) != std::string::npos) offered = false;
        for (const char* code : removed)
            if (g->RemovedToolsList.find(code) == std::string::npos) offered = false;
        if (offered) break;
    }
    h.runFor(4.0);  // the car has arrived and the first row is shown
}

bool ToolsFixture::active(const std::string& path) {
    Object* o = h.find(path);
    return o && o->activeInHierarchy();
}

Vec3 ToolsFixture::at(const std::string& path) {
    Object* o = h.find(path);
    EXPECT_NE(o, nullptr) << path;
    // A wrong path fails the test but yields the origin, so the caller runs on without a null
    // access.
    return o ? o->transform().position() : Vec3{};
}

Vec2 ToolsFixture::screen(Vec3 w) {
    return engine::Camera::main(h.engine())->worldToScreen(w).xy();
}

Vec3 ToolsFixture::world(Vec2 s) {
    Vec3 w = engine::Camera::main(h.engine())->screenToWorld({s.x, s.y, 10});
    return w;
}

void ToolsFixture::choose(const char* button, const char* handler) {
    Object* b = h.find(button);
    if (b && b->activeInHierarchy()) {
        h.tap(screen(b->transform().position()));
    } else {
        g->callMethod(handler);
        h.step();
    }
}

void ToolsFixture::press(Vec3 w) {
    finger_ = w;
    down_ = true;
    h.pointerDown(screen(w));
    h.step();
}

void ToolsFixture::moveTo(Vec3 w, int frames) {
    // The start is kept aside because finger_ changes in the loop. With 4 frames the finger stands
    // at 1/4, 1/2, 3/4 and exactly at w.
    const Vec3 from = finger_;
    for (int i = 1; i <= frames; ++i) {
        finger_ = from + (w - from) * (float(i) / float(frames));
        h.pointerMove(screen(finger_));
        h.step();
    }
}

void ToolsFixture::release() {
    down_ = false;
    h.pointerUp(screen(finger_));
    h.step();
}

bool ToolsFixture::scrub(Vec3 centre, double maxSeconds, const std::function<bool()>& done,
                         float radius) {
    const int frames = int(maxSeconds / h.frameTime());
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        // 0.9 radians a frame makes one circle in about seven frames.
        const float a = float(i) * 0.9f;
        finger_ = centre + Vec3{radius * std::cos(a), radius * std::sin(a), 0};
        h.pointerMove(screen(finger_));
        h.step();
    }
    // Asked once more, as the last step may have finished the job.
    return done();
}

engine::PixelImage ToolsFixture::shot(const std::string& name) {
    auto* renderer = h.engine().subsystem<engine::Renderer>();
    EXPECT_NE(renderer, nullptr) << "a drawn fixture takes pictures";
    if (!renderer) return {};
    // The renderer is set up not to draw every frame, so the picture must be drawn here before it
    // is captured.
    renderer->drawFrame();
    engine::PixelImage frame = renderer->capture();
    std::filesystem::create_directories("screenshots");
    frame.savePng("screenshots/" + name + ".png");
    return frame;
}

int ToolsFixture::changedPixels(const engine::PixelImage& a, const engine::PixelImage& b,
                                engine::Vec3 worldMin, engine::Vec3 worldMax) {
    // The loops count upwards from lo to hi, so a worldMin that projects right of or above
    // worldMax would compare nothing and return 0.
    const Vec2 lo = screen(worldMin), hi = screen(worldMax);
    int changed = 0;
    for (int y = int(lo.y); y < int(hi.y); ++y)
        for (int x = int(lo.x); x < int(hi.x); ++x) {
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            const engine::Color p = a.at(x, y), q = b.at(x, y);
            // The three channel differences are summed: 0.06 in each gives 0.18 and counts, 0.04
            // in each gives 0.12 and does not.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f) ++changed;
        }
    return changed;
}
