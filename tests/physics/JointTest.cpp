// Joints as the wash tools and the hill drive use them: a wheel-joint car on a
// slope, hinge limits under load, distance joints, copied joints and the
// hose's rope of hinged segments.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/WheelJoint.h"

using namespace physics_test;
using engine::testing::Harness;

namespace {

// Flat to x 0, then up at about 12 degrees to x 30, then flat again.
std::vector<Vec2> hill() {
    std::vector<Vec2> pts;
    for (int x = -30; x <= 0; x += 2) pts.push_back({float(x), 0});
    for (int x = 2; x <= 30; x += 2) pts.push_back({float(x), float(x) * 0.21f});
    pts.push_back({60, 30 * 0.21f});
    return pts;
}

// A chassis on two wheels; the rear one is driven.
void buildCar(Engine& e, Vec2 at) {
    makeEdge(e, "Hill", hill()).getComponent<EdgeCollider>()->setFriction(1);
    Object& body = makeBox(e, "Car", at, {2.4f, 0.5f}, 8);
    for (int i = 0; i < 2; ++i) {
        const float dx = i == 0 ? -0.8f : 0.8f;
        Object& wheel =
            makeBall(e, i == 0 ? "RearWheel" : "FrontWheel", at + Vec2{dx, -0.5f}, 0.4f, 1);
        wheel.getComponent<CircleCollider>()->setFriction(1);
        auto& joint = body.addComponent<WheelJoint>();
        joint.setAnchor({dx, -0.5f});
        joint.setConnectedBody(wheel.getComponent<Rigidbody>());
        joint.setSuspension({.dampingRatio = 0.7f, .frequency = 4, .angle = 90});
    }
}

WheelJoint& rearJoint(Harness& h) {
    return *h.find("Car")->getComponents<WheelJoint>()[0];
}

TEST(WheelCar, ClimbsUnderMotorAndHoldsWithMotorSpeedZero) {
    Harness h(physicsOptions());
    h.build([](Engine& e) { buildCar(e, {-8, 1}); });
    h.runFor(1);
    auto* car = h.component<Rigidbody>("Car");
    EXPECT_LT(car->velocity().length(), 0.1f) << "it settles on its springs";
    EXPECT_NEAR(car->position().y, 0.85f, 0.1f);
    // A negative motor speed turns the wheel clockwise: forward, to the right.
    rearJoint(h).setMotor({.motorSpeed = -1200, .maxMotorTorque = 40});
    ASSERT_TRUE(h.runUntil([&] { return car->position().x > 12; }, 10))
        << "it reaches the slope and climbs";
    EXPECT_GT(car->position().y, 12 * 0.21f);
    EXPECT_NEAR(wrapAngle180(car->rotation()), 12, 4) << "it lies along the slope";

    // The brake: motor speed 0 with the same torque locks the wheel.
    rearJoint(h).setMotor({.motorSpeed = 0, .maxMotorTorque = 40});
    h.runFor(3);
    EXPECT_LT(car->velocity().length(), 0.05f);
    const Vec2 held = car->position();
    h.runFor(2);
    EXPECT_NEAR(car->position().x, held.x, 0.02f) << "it stays on the slope";
    EXPECT_NEAR(rearJoint(h).jointSpeed(), 0, 1);

    // Without the motor it rolls back down.
    rearJoint(h).setUseMotor(false);
    h.runFor(3);
    EXPECT_LT(car->position().x, held.x - 0.5f);
}

TEST(WheelCar, ImpulseAlongUpLiftsItOffTheGround) {
    Harness h(physicsOptions());
    h.build([](Engine& e) { buildCar(e, {-8, 1}); });
    h.runFor(1);
    auto* car = h.component<Rigidbody>("Car");
    Physics& physics = physicsOf(h.engine());
    const QueryFilter groundOnly{.layerMask = 1u, .hitTriggers = false};
    auto ground = [&] { return physics.raycast(car->position(), {0, -1}, 1000, groundOnly); };
    ASSERT_TRUE(ground());
    EXPECT_EQ(ground().collider->object().name(), "Hill")
        << "a ray starting inside the car misses the car";
    const float resting = car->position().y - ground().point.y;
    car->addForce(car->up() * 100, ForceMode::Impulse);
    h.runFor(0.3);
    EXPECT_GT(car->position().y - ground().point.y, resting + 0.5f);
}

TEST(Hinge, LimitHoldsUnderLoadAndFollowsChanges) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        // A bar pinned to the world at its left end, a heavy ball at its right.
        Object& bar = makeBox(e, "Bar", {1, 0}, {2, 0.2f}, 5);
        auto& pin = bar.addComponent<HingeJoint>();
        pin.setAnchor({-1, 0});
        pin.setLimits({-10, 10});
        pin.setUseLimits(true);
        Object& weight = makeBall(e, "Weight", {2, 0}, 0.2f, 20);
        weight.addComponent<HingeJoint>().setConnectedBody(bar.getComponent<Rigidbody>());
    });
    auto* pin = h.component<HingeJoint>("Bar");
    h.runFor(3);
    EXPECT_NEAR(pin->jointAngle(), -10, 1.5f);
    EXPECT_NEAR(wrapAngle180(h.component<Rigidbody>("Bar")->rotation()), -10, 1.5f);
    const Vec3 pinned = h.find("Bar")->transform().transformPoint({-1, 0, 0});
    EXPECT_NEAR(pinned.x, 0, 0.02f);
    EXPECT_NEAR(pinned.y, 0, 0.02f);

    pin->setLimits({-45, 45});
    h.runFor(3);
    EXPECT_NEAR(pin->jointAngle(), -45, 1.5f);

    pin->setUseLimits(false);
    float lowest = 0;
    for (int i = 0; i < 100; ++i) {
        h.step();
        lowest = std::min(lowest, pin->jointAngle());
    }
    EXPECT_LT(lowest, -110) << "free, it swings past hanging straight down";
}

TEST(Hinge, MotorTurnsTheBodyAgainstItsPin) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        auto& rb = *makeBox(e, "Rotor", {0, 0}, {1, 0.2f}, 1).getComponent<Rigidbody>();
        rb.setGravityScale(0);
        rb.setAngularDrag(0);
        e.scene().find("Rotor")->addComponent<HingeJoint>().setMotor(
            {.motorSpeed = 90, .maxMotorTorque = 100});
    });
    h.runFor(1);
    EXPECT_NEAR(h.component<HingeJoint>("Rotor")->jointAngle(), 90, 3);
    EXPECT_NEAR(h.component<Rigidbody>("Rotor")->position().length(), 0, 1e-3f);
}

struct DistanceCase {
    const char* name;
    Vec2 start;
    bool maxOnly;
    bool enabled;
    float expectedDistance;  // from the world anchor at the origin, after falling
};

class DistanceJointCase : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceJointCase, KeepsTheBallAtItsDistance) {
    const DistanceCase c = GetParam();
    Harness h(physicsOptions());
    h.build([&](Engine& e) {
        Object& ball = makeBall(e, "Ball", c.start, 0.1f);
        auto& joint = ball.addComponent<DistanceJoint>();
        if (c.maxOnly) {
            joint.setDistance(3);
            joint.setMaxDistanceOnly(true);
        }
        joint.setEnabled(c.enabled);
    });
    h.runFor(2);
    EXPECT_NEAR(h.component<Rigidbody>("Ball")->position().length(), c.expectedDistance, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DistanceJointCase,
    ::testing::Values(
        DistanceCase{"RodSwings", {2, 0}, false, true, 2},
        DistanceCase{"RopeFallsUntilTaut", {0, -1}, true, true, 3},
        // Free fall for 100 steps of 0.02 s, as the step integrates it.
        DistanceCase{"DisabledLetsGo", {0, -1}, false, false, 1 + 9.81f * 0.0004f * 100 * 101 / 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JointCopies, ACopiedTreeIsJoinedToItsOwnCopies) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        Object& pair = e.scene().createObject("Pair");
        Object& a = makeBox(e, "A", {0, 0}, {0.5f, 0.5f}, 1, BodyType::Static);
        a.setParent(&pair);
        Object& b = makeBall(e, "B", {1, 0}, 0.2f);
        b.setParent(&pair);
        auto& hinge = b.addComponent<HingeJoint>();
        hinge.setConnectedBody(a.getComponent<Rigidbody>());
        hinge.setAnchor({-1, 0});  // at A's centre
    });
    h.step();
    Object& copy = h.engine().scene().instantiate(*h.find("Pair"));
    copy.setName("Copy");
    copy.transform().setLocalPosition({5, 0, 0});
    h.runFor(2);
    auto* copiedHinge = h.component<HingeJoint>("Copy/B");
    ASSERT_TRUE(copiedHinge->isCreated());
    EXPECT_EQ(copiedHinge->connectedBody(), h.component<Rigidbody>("Copy/A"));
    // Each B swings on its own A, at the distance it was built with.
    for (const char* tree : {"Pair", "Copy"}) {
        const Vec2 a = h.component<Rigidbody>(std::string(tree) + "/A")->position();
        const Vec2 b = h.component<Rigidbody>(std::string(tree) + "/B")->position();
        EXPECT_NEAR(Vec2::distance(a, b), 1, 0.02f) << tree;
        EXPECT_LT(b.y, -0.2f) << tree << " has swung down";
    }
    EXPECT_NEAR(h.component<Rigidbody>("Copy/A")->position().x, 5, 1e-5f);
}

// Drags the last segment of a rope around fast, as a child drags a hose.
class Dragger : public Behaviour<Dragger> {
public:
    void fixedUpdate() override {
        const float t = float(time().fixedTime);
        const float w = 2 * kPi * 1.7f;
        Vec3 p{3.f * std::cos(w * t), -1.5f + 2.f * std::sin(w * t * 1.3f), 0};
        // Every now and then a jerk far beyond the rope's reach.
        if (time().physicsStepCount % 97 == 0) p = {6, 4, 0};
        transform().setPosition(p);
    }
};

// The hose's rope: a static anchor, then segments copied one from the
// previous, each hinged and held at distance to the one before.
void buildRope(Engine& e, int segments, Vec2 step) {
    Object& hose = e.scene().createObject("Hose");
    Object& anchor = makeBox(e, "Anchor", {0, 0}, {0.1f, 0.1f}, 1, BodyType::Static);
    anchor.setParent(&hose);
    Object& first = makeBox(e, "Seg3", step, {0.02f, 0.02f}, 10);
    first.setParent(&hose);
    first.addComponent<HingeJoint>().setConnectedBody(anchor.getComponent<Rigidbody>());
    first.addComponent<DistanceJoint>().setConnectedBody(anchor.getComponent<Rigidbody>());
    Object* previous = &first;
    for (int i = 4; i < 4 + segments - 1; ++i) {
        Object& copy = e.scene().instantiate(*previous, &hose);
        copy.setName("Seg" + std::to_string(i));
        auto* prevBody = previous->getComponent<Rigidbody>();
        copy.getComponent<HingeJoint>()->setConnectedBody(prevBody);
        copy.getComponent<DistanceJoint>()->setConnectedBody(prevBody);
        copy.transform().setPosition(previous->transform().position() + Vec3(step));
        copy.getComponent<Rigidbody>()->setMass(i <= 7 ? 12.5f * float(8 - i) : 10.f);
        previous = &copy;
    }
    Object& end = makeBall(e, "Nozzle", previous->transform().position().xy() + step, 0.1f, 10);
    end.setParent(&hose);
    end.addComponent<HingeJoint>().setConnectedBody(previous->getComponent<Rigidbody>());
}

TEST(Rope, HangsFromItsAnchor) {
    Harness h(physicsOptions());
    h.build([](Engine& e) { buildRope(e, 30, {0, -0.08f}); });
    h.runFor(6);
    // 31 links of 0.08 hanging straight down, as built.
    auto* nozzle = h.component<Rigidbody>("Nozzle");
    EXPECT_NEAR(nozzle->position().x, 0, 0.1f);
    EXPECT_NEAR(nozzle->position().y, -31 * 0.08f, 0.1f);
    for (auto* hinge : h.engine().scene().findObjectsOfType<HingeJoint>())
        EXPECT_TRUE(hinge->isCreated());
}

TEST(Rope, StaysFiniteWhileItsEndIsDraggedFastForAMinute) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        buildRope(e, 30, {0.08f, 0});
        e.scene().find("Nozzle")->addComponent<Dragger>();
    });
    auto bodies = h.engine().scene().findObjectsOfType<Rigidbody>();
    ASSERT_EQ(bodies.size(), 32u);
    for (int second = 0; second < 60; ++second) {
        h.runFor(1);
        for (Rigidbody* rb : bodies) {
            ASSERT_TRUE(finite(rb->position())) << rb->object().name() << " at second " << second;
            ASSERT_TRUE(finite(rb->velocity())) << rb->object().name() << " at second " << second;
            ASSERT_LT(rb->position().length(), 20.f)
                << rb->object().name() << " at second " << second;
        }
    }
    // Let go: it swings back to hanging near the anchor.
    h.find("Nozzle")->getComponent<Dragger>()->setEnabled(false);
    h.runFor(10);
    EXPECT_NEAR(h.component<Rigidbody>("Seg10")->position().x, 0, 0.3f);
}

}  // namespace
