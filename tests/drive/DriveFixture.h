#pragma once
// The real hill-drive scene in the headless harness, without a picture:
// loads it with a chosen car on a chosen track and presses the HUD's
// controls the way a finger does.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "drive/Active_Level.h"
#include "drive/CarController.h"
#include "drive/GameManager.h"
#include "drive/StartPoint.h"
#include "platform/Prefs.h"
#include "platform/StandardSubsystems.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Text.h"

namespace drivetest {

using namespace engine;

// A frame time of 0.02 s runs exactly one physics step a frame.
inline engine::testing::HarnessOptions options(float frameTime = 1.f / 60) {
    engine::testing::HarnessOptions o;
    o.frameTime = frameTime;
    o.setup = [](Engine& e) {
        addStandardSubsystems(e, {.renderer = false});
        content::registerScenes(e);
    };
    return o;
}

class Drive {
public:
    explicit Drive(engine::testing::HarnessOptions o = options()) : h(std::move(o)) {}
    engine::testing::Harness h;

    // "Level0" with car on track 1 or 2: seeds are tried until the run picks it.
    bool load(int car, int track) {
        h.engine().prefs().setInt("selectv", car);
        const std::string name = "Level_" + std::to_string(track);
        for (uint32_t seed = 1; seed < 40; ++seed) {
            h.engine().random().seed(seed);
            if (!h.load("Level0")) return false;
            if (auto* level = h.engine().scene().findObjectOfType<Active_Level>();
                level && level->trackName() == name) {
                h.step();  // the start point places the car
                return StartPoint::instance && StartPoint::instance->playerCar;
            }
        }
        return false;
    }

    Engine& e() { return h.engine(); }
    CarController& car() { return *StartPoint::instance->playerCar; }
    Rigidbody& body() { return *car().getComponent<Rigidbody>(); }
    GameManager& run() { return *e().scene().findObjectOfType<GameManager>(); }
    WheelJoint& motor() { return *car().motorWheel; }
    float x() { return car().transform().position().x; }
    float tilt() { return wrapAngle180(car().transform().eulerAngles().z); }
    std::string text(const std::string& path) {
        auto* t = h.component<Text>(path);
        return t ? t->text : "(no text at " + path + ")";
    }

    // Where a HUD object shows on the screen.
    Vec2 screenOf(const std::string& path) {
        Object* o = h.find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        return Camera::main(e())->worldToScreen(o->transform().position()).xy();
    }
    void press(const std::string& path) {
        h.pointerDown(screenOf(path));
        h.step();
    }
    void release(const std::string& path) {
        h.pointerUp(screenOf(path));
        h.step();
    }
    void tap(const std::string& path) { h.tap(screenOf(path)); }

    // Moves the whole car (body and wheels) by an offset, still.
    void shift(Vec2 by) {
        Object& root = *car().object().parent();
        for (auto& part : root.children()) {
            part->transform().setPosition(part->transform().position() + Vec3{by.x, by.y, 0});
            if (auto* rb = part->getComponent<Rigidbody>()) {
                rb->setVelocity({0, 0});
                rb->setAngularVelocity(0);
            }
        }
    }
};

inline constexpr const char* kGas = "HUD/btnGas";
inline constexpr const char* kBrake = "HUD/btnBrake";
inline constexpr const char* kJump = "HUD/btnJump";

}  // namespace drivetest
