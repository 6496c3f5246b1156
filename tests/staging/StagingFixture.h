#pragma once
// The real "Gameplay" scene for a chosen car and seed, driven headless, with
// the vehicle stager and the wash controller at hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "content/scenes/Scenes.h"
#include "platform/StandardSubsystems.h"
#include "platform/testing/Harness.h"
#include "wash/Gameplay.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"

class StagingFixture : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options(bool renderer = false) {
        engine::testing::HarnessOptions o;
        if (renderer) {
            o.width = 960;  // a quarter of the pixels keeps picture tests quick
            o.height = 540;
        }
        o.setup = [renderer](engine::Engine& e) {
            // Only the frames a test reads are drawn.
            engine::addStandardSubsystems(e, {.renderer = renderer, .everyFrame = false});
            content::registerScenes(e);
            // Home leads here; an empty stand-in until the selection scene is registered.
            if (!e.scenes().hasScene("SelectCar"))
                e.scenes().registerScene("SelectCar", [](engine::Engine&) {});
        };
        return o;
    }

    std::unique_ptr<engine::testing::Harness> harness;
    MoveVehicle* mv = nullptr;
    Gameplay* g = nullptr;

    engine::testing::Harness& h() { return *harness; }

    // Loads the wash for car number activeItemNo (car index + 1) with the
    // engine's random source seeded, and runs the first frame.
    void load(int activeItemNo, uint32_t seed = 1, bool renderer = false) {
        harness = std::make_unique<engine::testing::Harness>(options(renderer));
        SelectCar::ActiveItemNo = activeItemNo;
        harness->engine().random().seed(seed);
        ASSERT_TRUE(harness->load("Gameplay"));
        harness->step();
        mv = harness->engine().scene().findObjectOfType<MoveVehicle>();
        g = Gameplay::Instance.get();
        ASSERT_NE(mv, nullptr);
        ASSERT_NE(g, nullptr);
    }
    void loadCar(int car, uint32_t seed = 1) { load(car + 1, seed); }

    engine::Object* find(const std::string& path) { return h().find(path); }
    bool active(const std::string& path) {
        engine::Object* o = h().find(path);
        return o && o->activeInHierarchy();
    }
    engine::Object* holder() { return mv->Holder(); }
    engine::Vec3 holderAt() { return holder()->transform().position(); }

    // The wash as the controller ends it: every action of both bays done
    // (whatever the car needed), then the second "Next".
    void finishWash() {
        g->AllCompletedToolActions = "01,02,03,04,05,06,07,08,09,10,11,";
        g->lastCompletedToolAction = 11;
        g->btnNextClicked();
        h().step(2);  // "Next" starts the end a frame later
    }
};
