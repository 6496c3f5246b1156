// The garage menu's demo car: a random template placed by StartPoint1 that
// drives off with the gas held; the pedals' controller takes that car in a
// scene named "Main_Menu".
#include <gtest/gtest.h>

#include "content/scenes/SceneKit.h"
#include "content/scenes/drive/DriveCars.h"
#include "drive/CarInput.h"
#include "drive/StartPoint1.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/physics/EdgeCollider.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

TEST(DemoCar, ARandomTemplateDrivesOffWithTheGasHeld) {
    engine::testing::Harness h(drivetest::options());
    CarInput* input = nullptr;
    h.engine().scenes().registerScene("Main_Menu", [&](Engine& e) {
        Object& cam = content::addCamera(e, Color::white());
        cam.setTag("MainCamera");
        Object& ground = e.scene().createObject("Ground");
        // A flat edge at height 0 from x = -50 to 200 leaves the car room to drive off without
        // meeting a slope or an end.
        ground.addComponent<EdgeCollider>().setPoints({{-50, 0}, {200, 0}});
        Object& templates = e.scene().createObject("DriveCars");
        auto& start = e.scene().createObject("StartPoint1").addComponent<StartPoint1>();
        // The list of templates is filled while the scene is being built, so it is complete before
        // the demo has to pick from it.
        for (Object* t : content::drive::buildDriveCars(e, templates)) start.cars.emplace_back(t);
        input = &e.scene().createObject("CarInput").addComponent<CarInput>();
    });
    ASSERT_TRUE(h.load("Main_Menu"));
    h.step();
    StartPoint1* demo = StartPoint1::instance.get();
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->playerCar);
    CarController& car = *demo->playerCar;
    EXPECT_EQ(car.HoriTemp, 1) << "the gas is held";
    // The two distances differ on purpose: the car already holds 25 while the camera still stands
    // at the 15 it was placed with. This pins the order, camera first and new distance after.
    EXPECT_EQ(car.cameraDistance, 25);
    EXPECT_EQ(Camera::main(h.engine())->transform().position().z, -15)
        << "the camera was placed with the template's distance, before the demo set its own";
    h.step();
    EXPECT_EQ(car.maxSpeed, 25) << "the car's own start comes last";
    h.runFor(0.4);
    EXPECT_EQ(input->carController.get(), &car);
    const float x = car.transform().position().x;
    h.runFor(2);
    // Which template drives is random, so the bound is loose: 3 units in 2 s is a mean of only 1.5
    // units per second.
    EXPECT_GT(car.transform().position().x, x + 3);
}

}  // namespace
