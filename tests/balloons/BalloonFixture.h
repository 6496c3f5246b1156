#pragma once
// The balloon game driven headless as a child plays it: the real "Balloons"
// scene, taps on the balloons where they show, and the plane sent to its
// flag when a test wants the game over now.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "balloons/Baloon_Handler.h"
#include "balloons/Baloon_Pressed.h"
#include "content/scenes/Scenes.h"
#include "platform/Prefs.h"
#include "platform/StandardSubsystems.h"
#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

class BalloonFixture : public ::testing::Test {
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
    engine::Prefs& prefs() { return e().prefs(); }
    Baloon_Handler& handler() { return *Baloon_Handler::instance; }
    bool active(const std::string& path) {
        engine::Object* o = h.find(path);
        return o && o->activeInHierarchy();
    }

    void play() {
        ASSERT_TRUE(h.load("Balloons"));
        h.step();
    }
    // Balloons in the air now, those matching the test if one is given.
    std::vector<Baloon_Pressed*> balloons(std::function<bool(Baloon_Pressed&)> test = {}) {
        std::vector<Baloon_Pressed*> out;
        for (Baloon_Pressed* b : e().scene().findObjectsOfType<Baloon_Pressed>())
            if (!b->object().isDestroyPending() && (!test || test(*b))) out.push_back(b);
        return out;
    }
    static bool hasCoin(Baloon_Pressed& b) { return b.coinObject && b.coinObject->activeSelf(); }
    // Waits for a balloon risen into sight that passes the test.
    Baloon_Pressed* await(std::function<bool(Baloon_Pressed&)> test, double seconds = 20) {
        Baloon_Pressed* found = nullptr;
        h.runUntil(
            [&] {
                for (Baloon_Pressed* b : balloons(test))
                    if (b->transform().position().y > -4) return (found = b) != nullptr;
                return false;
            },
            seconds);
        return found;
    }
    // Where a finger lands on the balloon's round body.
    engine::Vec2 screenOf(const Baloon_Pressed& b) {
        const engine::Vec3 body = b.transform().position() + engine::Vec3{0, 0.45f, 0};
        return engine::Camera::main(e())->worldToScreen(body).xy();
    }
    void tap(const Baloon_Pressed& b) { h.tap(screenOf(b)); }
    // The plane reaches its flag now.
    void endGame() {
        engine::Object* plane = h.find("Plane");
        engine::Animation::of(e()).tweens().kill(*plane);
        plane->transform().setPosition({7.4f, plane->transform().position().y, 0});
        h.runUntil([&] { return !handler().isBaloon; }, 1);
    }
};
