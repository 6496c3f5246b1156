// The drive car: every template standing on its wheels, the motor's law
// under the pedals, the ground probe, the jump and its lock, the engine's
// pitch, dust and smoke.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/cars/CarModels.h"
#include "content/scenes/drive/Tracks.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;
using drivetest::kBrake;
using drivetest::kGas;
using drivetest::kJump;

// The parameter is the car's index, which load() takes together with track 1.
class Template : public ::testing::TestWithParam<int> {};

TEST_P(Template, StandsOnItsWheelsOnTheGround) {
    drivetest::Drive d;
    const int k = GetParam();
    ASSERT_TRUE(d.load(k, 1));
    CarController& car = d.car();
    Object& root = *car.object().parent();
    EXPECT_EQ(root.child(0), &car.object()) << "the body is the template's first child";
    EXPECT_TRUE(car.object().compareTag("Car"));
    Object* trigger = car.object().find("CoinTrigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->compareTag("CoinTrigger"));
    EXPECT_TRUE(trigger->getComponent<Collider>()->isTrigger());
    EXPECT_TRUE(car.centerOfMass && car.wheelParticle && car.smoke && car.particlePosition);
    EXPECT_TRUE(car.isMobile) << "the pedals drive it";
    const auto joints = car.object().getComponents<WheelJoint>();
    ASSERT_GE(joints.size(), 2u);
    EXPECT_EQ(car.motorWheel.get(), joints.front()) << "the rear wheel is driven";
    EXPECT_TRUE(joints.front()->useMotor());
    EXPECT_GT(joints.front()->motor().maxMotorTorque, 0);
    auto* sound = car.getComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying()) << "the engine runs";

    // Two seconds let the suspension come to rest; the height and tilt checks below only hold for
    // a settled car.
    d.h.runFor(2);
    EXPECT_TRUE(car.isGrounded);
    EXPECT_LT(std::abs(d.tilt()), 4) << "level on the flat start";
    // The wheels are reached through their joints, so a joint without a connected body fails here
    // too. The ground is sampled under each wheel's own centre and compared with the lower edge of
    // its bounds.
    for (WheelJoint* joint : joints) {
        Rigidbody* wheel = joint->connectedBody();
        ASSERT_NE(wheel, nullptr);
        const Rect b = wheel->object().getComponent<Collider>()->bounds();
        const float ground = content::drive::groundHeight(1, b.center().x);
        EXPECT_NEAR(b.y, ground, 0.05f) << wheel->object().name() << " rests on the ground";
    }
    const Rect chassis = car.getComponent<Collider>()->bounds();
    EXPECT_GT(chassis.y, content::drive::groundHeight(1, chassis.center().x) + 0.1f)
        << "the body is held up by its wheels";

    // Lifted into the air, the probe finds only the ground far below.
    d.shift({0, 4});
    // One step is enough for the probe to run again, and too short for the car to fall back the 4
    // units.
    d.h.step();
    EXPECT_FALSE(car.isGrounded) << "the probe does not see the car itself";
}

// Range leaves out its end, so the indices run from 0 to kCarCount - 1 and the tests are named
// car0, car1 and so on.
INSTANTIATE_TEST_SUITE_P(EveryCar, Template, ::testing::Range(0, content::cars::kCarCount),
                         [](const auto& info) { return "car" + std::to_string(info.param); });

// One physics step per frame, so the motor's law can be followed step by step.
class Motor : public ::testing::Test {
protected:
    // The 0.02 s step is also a factor in the expected motor speeds below, so the two must change
    // together.
    drivetest::Drive d{drivetest::options(0.02f)};
    void SetUp() override {
        ASSERT_TRUE(d.load(0, 1));
        d.h.runFor(1);  // settled, and the pedals know the car
    }
    float motorSpeed() { return d.motor().motor().motorSpeed; }
    // The car rolling forward at v, its wheels turning with it.
    void rollAt(float v) {
        // The body and the wheels are separate rigidbodies under one root. All of them get the
        // same velocity, since setting the body alone would let the joints drag it back towards
        // the slower wheels. Vertical speed is reset to zero.
        Object& root = *d.car().object().parent();
        for (auto& part : root.children())
            if (auto* rb = part->getComponent<Rigidbody>()) rb->setVelocity({v, 0});
    }
};

TEST_F(Motor, GasWindsTheMotorForwardAndPitchesTheEngineUp) {
    d.press(kGas);
    EXPECT_EQ(d.car().HoriTemp, 1);
    d.h.step();  // the pedal counts from the next physics step
    EXPECT_LT(motorSpeed(), 0) << "a negative motor speed drives forward";
    EXPECT_TRUE(d.car().wheelParticle->emission.enabled) << "dust at a crawl";
    EXPECT_TRUE(d.car().smoke->emission.enabled);
    d.h.runFor(3);
    EXPECT_GT(d.x(), content::drive::kStartX + 10);
    EXPECT_GT(d.car().speed, 4.3f);
    EXPECT_FALSE(d.car().wheelParticle->emission.enabled) << "no dust once it goes";
    EXPECT_GT(d.car().EngineSoundS->pitch(), 2.2f);
    d.release(kGas);
    EXPECT_EQ(d.car().HoriTemp, 0);
    d.h.runFor(2);
    EXPECT_LT(d.car().EngineSoundS->pitch(), 1.2f);
    EXPECT_FALSE(d.car().smoke->emission.enabled);
}

TEST_F(Motor, GasAboveMaxSpeedCoastsWithTheMotorWindingDown) {
    d.press(kGas);
    d.h.runFor(1);
    // This has to exceed maxSpeed by enough to survive the step that follows; the assertion after
    // it guards that premise.
    rollAt(26.5f);
    d.h.step();  // the speed is read after the frame
    ASSERT_GT(d.car().speed, d.car().maxSpeed);
    const float before = motorSpeed();
    d.h.step();
    EXPECT_EQ(d.car().motorPower, 0);
    // Each step takes the motor 0.02 * 1.4 = 2.8 % of the way to zero: from -1000 it would go to
    // -972.
    EXPECT_FLOAT_EQ(motorSpeed(), before + (0 - before) * 0.02f * 1.4f);
}

TEST_F(Motor, BrakingAt30WindsTheMotorDownThenReverses) {
    d.press(kGas);
    d.h.runFor(1);
    d.release(kGas);
    d.press(kBrake);
    rollAt(30);
    d.h.step();
    ASSERT_LT(d.car().speed, -d.car().maxSpeed) << "the brake reads the speed backwards";
    const float before = motorSpeed();
    d.h.step();
    // The same law as when coasting but with a factor of 3, so 6 % per step: -1000 would become
    // -940.
    EXPECT_FLOAT_EQ(motorSpeed(), before + (0 - before) * 0.02f * 3);
    // Slower than 25: braking, then reversing power.
    ASSERT_TRUE(d.h.runUntil([&] { return motorSpeed() > 0; }, 3));
    // The motor's sign turns first and the car follows later, as it must lose its forward speed
    // before its velocity goes negative. Hence the second, longer limit of 12 s.
    ASSERT_TRUE(
        d.h.runUntil([&] { return d.car().getComponent<Rigidbody>()->velocity().x < 0; }, 12))
        << "the car goes back";
}

TEST_F(Motor, PedalsInTheAirLeaveTheMotorAlone) {
    d.press(kGas);
    d.h.runFor(0.5);
    d.shift({0, 5});
    d.h.step();
    ASSERT_FALSE(d.car().isGrounded);
    // Sampled only after the step in which the probe lost the ground, because until then the gas
    // still winds the motor. The 5 units of height must keep the car airborne through both 0.2 s
    // waits.
    const float before = motorSpeed();
    d.h.runFor(0.2);
    EXPECT_FLOAT_EQ(motorSpeed(), before);
    EXPECT_FALSE(d.car().wheelParticle->emission.enabled) << "no dust in the air";
    d.release(kGas);
    d.press(kBrake);
    d.h.runFor(0.2);
    // Compared with the value from before the gas check, so neither pedal may have moved the motor
    // in the air.
    EXPECT_FLOAT_EQ(motorSpeed(), before);
}

TEST_F(Motor, JumpLiftsOnceAndRestsForASecondAndAHalf) {
    Button& jump = *d.h.component<Button>(kJump);
    d.tap(kJump);
    const float lifted = d.body().velocity().y;
    EXPECT_GT(lifted, 3) << "the impulse of 100 lifts the car";
    EXPECT_FALSE(jump.enabled()) << "the button rests";
    d.h.runFor(0.2);
    // Taken just before the tap, because gravity alone must make the next reading lower; a second
    // impulse would make it higher.
    const float v = d.body().velocity().y;
    d.tap(kJump);
    EXPECT_LT(d.body().velocity().y, v) << "a second tap within 1.5 s does nothing";
    // With the 0.2 s already run this makes at least 1.6 s since the first tap, just past the lock
    // of 1.5 s.
    d.h.runFor(1.4);
    EXPECT_TRUE(jump.enabled()) << "ready again after 1.5 s";
    // In the air the button takes the tap but the car does not jump.
    d.h.runUntil([&] { return d.car().isGrounded; }, 3);
    // The car settles before it is lifted, so what is left of the first jump does not blur the
    // falling speed measured next.
    d.h.runFor(0.5);
    d.shift({0, 5});
    d.h.runFor(0.1);
    const float falling = d.body().velocity().y;
    d.tap(kJump);
    // The margin of 0.1 allows for noise, yet stays far below the gain of more than 3 that a real
    // jump gave above.
    EXPECT_LT(d.body().velocity().y, falling + 0.1f);
}

}  // namespace
