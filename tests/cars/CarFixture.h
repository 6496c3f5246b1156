#pragma once
// The car models built headless into a world canvas, as the wash scene holds them.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/SceneKit.h"
#include "content/scenes/cars/CarModels.h"
#include "platform/StandardSubsystems.h"
#include "platform/testing/Harness.h"

class CarFixture : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.setup = [](engine::Engine& e) { engine::addStandardSubsystems(e, {.renderer = false}); };
        return o;
    }
    engine::testing::Harness h{options()};
    engine::Object* shelf = nullptr;
    std::vector<engine::Object*> models;

    void SetUp() override {
        h.build([this](engine::Engine& e) {
            content::addCamera(e, engine::Color::white());
            engine::Object& canvas = content::addWorldCanvas(e, "Canvas", 0);
            shelf = &content::uiObject(e, "Shelf", canvas, {0, 0}, {1920, 1080});
            models = content::cars::buildCarModels(e, *shelf);
        });
    }
    // A copy of model k placed and shown, as the stager does it.
    engine::Object& place(int k) {
        engine::Object& car = h.engine().scene().instantiate(*models.at(k), shelf);
        car.setName("CAR");
        car.setActive(true);
        return car;
    }
};
