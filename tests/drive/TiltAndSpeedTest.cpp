// The self-righting push past 40 degrees with the tilt counted in whole
// turns, and the speedometer: its needle and its two factors.
#include <gtest/gtest.h>

#include <cmath>

#include "drive/CarInput.h"
#include "drive/EulerGet.h"
#include "drive/SpeedMeter_Controller.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

struct TiltCase {
    float degrees;
    int push;  // sign of the turn the push starts: -1 clockwise, +1 back, 0 none
};

// A body floating free, turned to an angle and let go.
TEST(EulerGet, PushesBackTowardUprightPast40Degrees) {
    // (Exactly 40, 180 and 320 are left out: the angle read back from a turn
    // lands a hair to either side of them.)
    const TiltCase cases[] = {{0, 0},   {39, 0},   {41, -1},   {45, -1}, {179, -1},
                              {181, 1}, {319, 1},  {321, 0},   {-45, 1}, {-30, 0},
                              {370, 0}, {430, -1}, {-315, -1}, {-390, 0}};
    for (const TiltCase& c : cases) {
        engine::testing::Harness h(drivetest::options());
        Rigidbody* rb = nullptr;
        h.build([&](Engine& e) {
            Object& o = e.scene().createObject("Body");
            o.transform().setLocalEulerAngles({0, 0, c.degrees});
            rb = &o.addComponent<Rigidbody>();
            rb->setGravityScale(0);
            o.addComponent<BoxCollider>().setSize({2, 1});
            o.addComponent<EulerGet>();
        });
        h.step(3);
        const float w = rb->angularVelocity();
        if (c.push == 0)
            EXPECT_EQ(w, 0) << c.degrees << " degrees";
        else
            EXPECT_EQ(w > 0 ? 1 : -1, c.push) << c.degrees << " degrees, turning at " << w;
    }
}

TEST(EulerGet, CountsWholeTurns) {
    engine::testing::Harness h(drivetest::options());
    EulerGet* euler = nullptr;
    h.build([&](Engine& e) {
        Object& o = e.scene().createObject("Body");
        euler = &o.addComponent<EulerGet>();
    });
    // Turned little by little, one way, past a whole turn.
    for (float a = 0; a <= 370.f; a += 10) {
        euler->transform().setLocalEulerAngles({0, 0, a});
        h.step();
    }
    EXPECT_NEAR(euler->EulerZ, 370, 1e-3);
    EXPECT_NEAR(euler->eularSimple, 10, 1e-3);
    for (float a = 370; a >= -50.f; a -= 10) {
        euler->transform().setLocalEulerAngles({0, 0, a});
        h.step();
    }
    EXPECT_NEAR(euler->EulerZ, -50, 1e-3);
    EXPECT_NEAR(euler->eularSimple, 310, 1e-3) << "folded into [0, 360)";
}

// The number and the needle read the car's speed as a child drives.
TEST(Speedometer, FiveTimesUnderGasAndAfterBrakingSevenTimesOtherwise) {
    drivetest::Drive d;
    ASSERT_TRUE(d.load(0, 1));
    d.h.runFor(0.5);
    const std::string number = "HUD/SpeedMeter/SpeedText";
    Object& needle = *d.h.find("HUD/SpeedMeter/Needle");
    // The number is written in the frame's update from the speed read after the last one.
    float lastSpeed = 0;
    auto step = [&] {
        lastSpeed = d.car().speed;
        d.h.step();
    };
    auto shown = [&] { return std::stof(d.text(number)); };

    d.press(drivetest::kGas);
    d.h.runFor(2);
    step();
    EXPECT_GT(lastSpeed, 5);
    EXPECT_EQ(shown(), std::nearbyint(lastSpeed * 5)) << "gas held";
    EXPECT_NEAR(wrapAngle180(needle.transform().eulerAngles().z), -4 * lastSpeed, 0.01f);

    d.release(drivetest::kGas);
    step();
    EXPECT_EQ(shown(), std::nearbyint(lastSpeed * 7)) << "coasting, the brake never pressed";
    EXPECT_NEAR(wrapAngle180(needle.transform().eulerAngles().z), -4 * lastSpeed, 0.01f)
        << "the needle follows while it points forward";

    d.press(drivetest::kBrake);
    d.release(drivetest::kBrake);
    step();
    ASSERT_GT(lastSpeed, 0);
    EXPECT_EQ(shown(), std::nearbyint(lastSpeed * 5))
        << "coasting forward after the brake was pressed";

    d.press(drivetest::kBrake);
    ASSERT_TRUE(d.h.runUntil([&] { return d.body().velocity().x < -1; }, 6));
    step();
    ASSERT_LT(lastSpeed, 0);
    EXPECT_EQ(shown(), std::nearbyint(lastSpeed * 7)) << "reversing";
}

}  // namespace
