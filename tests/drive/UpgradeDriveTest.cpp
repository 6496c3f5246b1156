// Upgrade steps bought in the garage drive with the car: after the car's own
// start has set its power and top speed, the bought steps are put in, so an
// upgraded car is faster on the same track and rights itself harder.
#include <gtest/gtest.h>

#include "drive/EulerGet.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

struct DriveResult {
    float power, topSpeed, righting, way, speed;
};

// Car 0 on track 1 with these steps bought, the gas held for a few seconds.
DriveResult drive(int engineStep, int speedStep, int suspensionStep) {
    drivetest::Drive d;
    d.e().prefs().setInt("Engine0", engineStep);
    d.e().prefs().setInt("Speed0", speedStep);
    d.e().prefs().setInt("Suspension0", suspensionStep);
    EXPECT_TRUE(d.load(0, 1));
    d.h.runFor(1);  // settled, and the pedals know the car
    const float x0 = d.x();
    d.press(drivetest::kGas);
    d.h.runFor(5);
    return {d.car().powerTemp, d.car().maxSpeed, d.car().getComponent<EulerGet>()->rotationForce,
            d.x() - x0, d.car().speed};
}

TEST(UpgradeDrive, BoughtStepsMakeTheCarFasterAndStronger) {
    const DriveResult plain = drive(0, 0, 0);
    EXPECT_EQ(plain.power, 2500) << "as the car's own start leaves it";
    EXPECT_EQ(plain.topSpeed, 25);
    EXPECT_EQ(plain.righting, 160);

    const DriveResult upgraded = drive(5, 5, 5);
    EXPECT_GT(upgraded.power, plain.power);
    EXPECT_GT(upgraded.topSpeed, plain.topSpeed);
    EXPECT_GT(upgraded.righting, plain.righting);
    EXPECT_GT(upgraded.way, plain.way * 1.05f) << "the same gas takes it further";
    EXPECT_GT(upgraded.speed, plain.speed * 1.2f) << "and it goes faster";

    // A damaged step beyond the list keeps the last one; below it, the car as it comes.
    EXPECT_EQ(drive(9, 0, 0).power, upgraded.power);
    EXPECT_EQ(drive(-3, 0, 0).power, plain.power);
}

}  // namespace
