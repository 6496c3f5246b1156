// The follow camera holds the car at 30 % of the width and half the height,
// finding it only after 0.1 s; the hills' texture scrolls with the car's
// speed, forward, not at all, and back.
#include <gtest/gtest.h>

#include <cmath>

#include "drive/ScrollTexture.h"
#include "drive/SmoothFollow2D.h"
#include "platform/Scene.h"
#include "platform/render/RepeatingSprite.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

TEST(FollowCamera, WaitsForTheCarThenHoldsItAt30PercentAndTheMiddle) {
    drivetest::Drive d;
    ASSERT_TRUE(d.load(0, 1));
    Camera& cam = *Camera::main(d.e());
    auto* follow = cam.getComponent<SmoothFollow2D>();
    ASSERT_NE(follow, nullptr);
    const Vec3 placed = cam.transform().position();
    EXPECT_EQ(placed.z, -d.car().cameraDistance) << "the car put the camera in front of it";
    d.h.step(3);  // 0.05 s
    EXPECT_EQ(follow->followed(), nullptr) << "no car for the first 0.1 s";
    EXPECT_EQ(cam.transform().position(), placed);

    d.h.runFor(0.1);
    EXPECT_EQ(follow->followed(), &d.car().object());
    d.press(drivetest::kGas);
    d.h.runFor(3);
    const Vec3 onScreen = cam.worldToScreen(d.car().transform().position());
    EXPECT_NEAR(onScreen.x, 0.3f * 1920, 1);
    EXPECT_NEAR(onScreen.y, 0.5f * 1080, 1);

    // Paused and let go again, the camera stays a number.
    d.tap("HUD/btnPause");
    d.h.step(10);
    d.tap("HUD/PauseMenu/Window/btnResume");
    d.h.runFor(0.5);
    EXPECT_FALSE(std::isnan(cam.transform().position().x));
    EXPECT_NEAR(cam.worldToScreen(d.car().transform().position()).x, 0.3f * 1920, 1);
}

struct ScrollCase {
    const char* name;
    float velocity;  // of the car, units per second
    bool braking;    // the brake held makes the speed read backwards
    float offsetPerSecond;
};

class Scroll : public ::testing::TestWithParam<ScrollCase> {};

// A car gliding at a steady speed with no gravity, and the texture over it.
TEST_P(Scroll, TheOffsetGrowsByTheSpeedOverScrollSpeed) {
    const ScrollCase& c = GetParam();
    engine::testing::Harness h(drivetest::options());
    ScrollTexture* scroll = nullptr;
    RepeatingSprite* strip = nullptr;
    h.build([&](Engine& e) {
        Scene& s = e.scene();
        Object& carObject = s.createObject("Car");
        auto& rb = carObject.addComponent<Rigidbody>();
        rb.setGravityScale(0);
        rb.setVelocity({c.velocity, 0});
        auto& car = carObject.addComponent<CarController>();
        car.isMobile = true;
        car.HoriTemp = c.braking ? -1 : 0;
        Object& startObject = s.createObject("StartPoint");
        auto& start = startObject.addComponent<StartPoint>();
        start.playerCar = &car;
        Object& hills = s.createObject("Hills");
        strip = &hills.addComponent<RepeatingSprite>();
        scroll = &hills.addComponent<ScrollTexture>();
        scroll->StartPoint = &start;
        scroll->meshRenderer = strip;
    });
    EXPECT_EQ(scroll->scrollSpeed, 0.5f);
    h.runFor(0.2);  // it takes the car after 0.1 s
    const float before = scroll->textureOffset();
    h.runFor(1);
    EXPECT_NEAR(scroll->textureOffset() - before, c.offsetPerSecond,
                std::abs(c.offsetPerSecond) * 0.02f + 1e-4f);
    EXPECT_EQ(strip->textureOffset.x, scroll->textureOffset());
    EXPECT_EQ(strip->textureOffset.y, 0);
}

INSTANTIATE_TEST_SUITE_P(ScrollTexture, Scroll,
                         ::testing::Values(ScrollCase{"forward", 25, false, 50},
                                           ScrollCase{"still", 0, false, 0},
                                           ScrollCase{"backward", -25, true, -50}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
