// Contacts as components hear them: triggers (enter once, stay every step,
// exit), solid contacts with their relative velocity, on both objects.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/Collision.h"

using namespace physics_test;
using engine::testing::Harness;

namespace {

// Writes down what its object hears, with the physics step it came in.
class ContactLog : public Behaviour<ContactLog> {
public:
    // Records the trigger and collision callbacks components receive, and checks their number,
    // order, step and contents. Tests build a small scene, run it for a set time and then read the
    // ContactLog on one or both objects; a few also read the body's position or velocity, where
    // that shows whether something pushed. An entry copies the other object's name and tag at the
    // time of the call, and the step number beside them lets tests measure how long a contact
    // lasted and which callback came first.
    struct Entry {
        std::string what;
        std::string other;  // the other object's name
        std::string otherTag;
        long long step;
        Vec2 relativeVelocity{};
    };
    std::vector<Entry> entries;

    int count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    // Entries are in call order, so this is the earliest match, or null when there is none; assert
    // that it is there before reading through it. The pointer leads into the vector, and a later
    // entry can move the storage, so read it before stepping on.
    const Entry* first(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
    void onTriggerEnter(Collider& other) override { note("trigger enter", other); }
    void onTriggerStay(Collider& other) override { note("trigger stay", other); }
    void onTriggerExit(Collider& other) override { note("trigger exit", other); }
    void onCollisionEnter(Collision& c) override {
        note("collision enter", *c.collider, c.relativeVelocity);
    }
    void onCollisionExit(Collision& c) override {
        note("collision exit", *c.collider, c.relativeVelocity);
    }

private:
    // The name and tag come from the object that holds the other collider, not from its body's
    // object: a collider on a child is logged under the child's name. Trigger callbacks carry no
    // velocity, so their entries keep zero.
    void note(const std::string& what, Collider& other, Vec2 rel = {}) {
        entries.push_back(
            {what, other.object().name(), other.object().tag(), time().physicsStepCount, rel});
    }
};

// A ball gliding without gravity through a bare trigger box.
void buildGlide(Engine& e) {
    // The ball's radius of 0.25 and the box's half width of 0.5 make them overlap from x -0.75 to
    // 0.75. Starting at x -3 with 2 units/s, the ball enters after about 1.125 s and leaves after
    // about 1.875 s; the run times in the tests below rest on these two moments.
    Object& zone = e.scene().createObject("Zone");
    zone.setTag("CoinTrigger");
    auto& box = zone.addComponent<BoxCollider>();
    box.setSize({1, 1});
    box.setIsTrigger(true);
    zone.addComponent<ContactLog>();
    Object& ball = makeBall(e, "Ball", {-3, 0}, 0.25f);
    ball.setTag("Player");
    auto* rb = ball.getComponent<Rigidbody>();
    rb->setGravityScale(0);
    rb->setVelocity({2, 0});
    ball.addComponent<ContactLog>();
}

TEST(Triggers, EnterOnceStayEveryStepThenExit) {
    Harness h(physicsOptions());
    h.build(buildGlide);
    h.runFor(4);
    auto* zone = h.component<ContactLog>("Zone");
    ASSERT_EQ(zone->count("trigger enter"), 1);
    ASSERT_EQ(zone->count("trigger exit"), 1);
    const long long entered = zone->first("trigger enter")->step;
    const long long left = zone->first("trigger exit")->step;
    // Overlapping while the ball's centre is within 0.75 of the box's: 1.5
    // units at 2 units/s, about 37 steps of 0.02 s.
    EXPECT_NEAR(double(left - entered), 37.5, 1.5);
    std::vector<long long> stays;
    for (const auto& e : zone->entries)
        if (e.what == "trigger stay") stays.push_back(e.step);
    // The entering step has a stay too and the leaving step has none: entering at step 57 and
    // leaving at 94 gives stays 57 to 93, which is 37.
    ASSERT_EQ(stays.size(), size_t(left - entered))
        << "one stay per step, from the entering step on";
    for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], entered + long(i));
    EXPECT_EQ(zone->first("trigger enter")->other, "Ball");
    EXPECT_EQ(zone->first("trigger enter")->otherTag, "Player");
}

TEST(Triggers, BothObjectsHearAndReadTheOthersTag) {
    Harness h(physicsOptions());
    h.build(buildGlide);
    // After 1.5 s the ball is near x 0, in the middle of the zone: the enter has come and the exit
    // has not.
    h.runFor(1.5);
    auto* ball = h.component<ContactLog>("Ball");
    ASSERT_NE(ball->first("trigger enter"), nullptr);
    EXPECT_EQ(ball->first("trigger enter")->other, "Zone");
    EXPECT_EQ(ball->first("trigger enter")->otherTag, "CoinTrigger");
    EXPECT_EQ(ball->count("trigger stay"), h.component<ContactLog>("Zone")->count("trigger stay"));
    EXPECT_EQ(ball->count("collision enter"), 0) << "a trigger does not push";
    EXPECT_NEAR(h.component<Rigidbody>("Ball")->velocity().x, 2, 1e-5f);
}

TEST(Triggers, SwitchingTheTriggerOffEndsTheOverlap) {
    Harness h(physicsOptions());
    h.build(buildGlide);
    h.runUntil([&] { return h.component<ContactLog>("Zone")->count("trigger enter") > 0; }, 3);
    h.step(3);
    h.component<BoxCollider>("Zone")->setEnabled(false);
    h.step();
    auto* zone = h.component<ContactLog>("Zone");
    EXPECT_EQ(zone->count("trigger exit"), 1);
    EXPECT_EQ(h.component<ContactLog>("Ball")->count("trigger exit"), 1);
    const int stays = zone->count("trigger stay");
    // About nine steps after the enter the ball has moved only 0.36 of the 1.5 units it overlaps
    // for, so it is still inside the box; the stays end because the collider is off, not because
    // the ball has left.
    h.step(5);
    EXPECT_EQ(zone->count("trigger stay"), stays);
}

TEST(Triggers, ContactsReachTheRigidbodysObjectFromAChildCollider) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        buildGlide(e);
        // Move the ball's circle onto a child: the body's object hears too.
        Object* ball = e.scene().find("Ball");
        // With its own circle off, the ball can only meet the zone through the child, so the enter
        // in its log must have come by way of the body.
        ball->getComponent<CircleCollider>()->setEnabled(false);
        Object& sensor = e.scene().createObject("Sensor", ball);
        sensor.setTag("CoinTrigger");
        sensor.addComponent<CircleCollider>().setRadius(0.25f);
        sensor.addComponent<ContactLog>();
    });
    h.runFor(2);
    EXPECT_EQ(h.component<ContactLog>("Ball/Sensor")->count("trigger enter"), 1);
    EXPECT_EQ(h.component<ContactLog>("Ball")->count("trigger enter"), 1);
    EXPECT_EQ(h.component<ContactLog>("Zone")->first("trigger enter")->other, "Sensor");
}

struct PairCase {
    const char* name;
    bool bareMover;  // the moving trigger has no Rigidbody
    int expectedEnters;
};

class TriggerMovedByCode : public ::testing::TestWithParam<PairCase> {};

// A trigger dragged by its transform over a bare collider: with a kinematic
// body it notices it; two bare colliders never meet.
TEST_P(TriggerMovedByCode, NoticesBareCollidersOnlyWithABody) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        Object& tool = e.scene().createObject("Tool");
        tool.transform().setLocalPosition({-3, 0, 0});
        auto& box = tool.addComponent<BoxCollider>();
        box.setIsTrigger(true);
        if (!GetParam().bareMover) tool.addComponent<Rigidbody>().setBodyType(BodyType::Kinematic);
        tool.addComponent<ContactLog>();
        e.scene().createObject("Branch").addComponent<CircleCollider>();
    });
    // Sixty moves of 0.1 carry the tool from x -3 to x 3, right across the branch. One step
    // follows each move, so that the overlap is seen while it lasts.
    for (int i = 0; i < 60; ++i) {
        h.find("Tool")->transform().translate({0.1f, 0, 0});
        h.step();
    }
    EXPECT_EQ(h.component<ContactLog>("Tool")->count("trigger enter"), GetParam().expectedEnters);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerMovedByCode,
                         ::testing::Values(PairCase{"Kinematic", false, 1},
                                           PairCase{"Bare", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DropCase {
    const char* name;
    float height;  // of the ball's bottom above the ground
    bool hard;     // above 10 units/s, the threshold the drive's crates use
};

class Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drop, CollisionEnterCarriesTheImpactVelocity) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        Object& ground = makeEdge(e, "Ground", {{-10, 0}, {10, 0}});
        ground.addComponent<ContactLog>();
        makeBall(e, "Ball", {0, GetParam().height + 0.5f}).addComponent<ContactLog>();
    });
    h.runFor(2.5);
    auto* ball = h.component<ContactLog>("Ball");
    auto* ground = h.component<ContactLog>("Ground");
    ASSERT_NE(ball->first("collision enter"), nullptr);
    ASSERT_NE(ground->first("collision enter"), nullptr);
    // A fall from rest through h ends at sqrt(2gh): about 4.4 for height 1, 8.9 for 4 and 12.5 for
    // 8. Only the last is above 10, and the nearest of them stays more than 1 unit/s from it, well
    // outside the tolerance of about 0.25.
    const float expected = std::sqrt(2 * 9.81f * GetParam().height);
    const Vec2 seenByBall = ball->first("collision enter")->relativeVelocity;
    const Vec2 seenByGround = ground->first("collision enter")->relativeVelocity;
    // Steps of 0.02 s land up to one step's worth of gravity off.
    EXPECT_NEAR(seenByBall.length(), expected, 9.81f * 0.02f + 0.05f);
    // The relative velocity is the other side's minus one's own: for the ball 0 - (-v), upwards,
    // for the ground -v - 0, downwards.
    EXPECT_GT(seenByBall.y, 0) << "the ground rises towards the ball, seen from the ball";
    EXPECT_LT(seenByGround.y, 0) << "the ball falls towards the ground, seen from the ground";
    EXPECT_EQ(seenByBall.length() > 10, GetParam().hard);
    EXPECT_EQ(ball->first("collision enter")->other, "Ground");
    EXPECT_EQ(ball->count("collision enter"), 1) << "resting on it is one lasting contact";
}

INSTANTIATE_TEST_SUITE_P(Heights, Drop,
                         ::testing::Values(DropCase{"Low", 1, false}, DropCase{"Middle", 4, false},
                                           DropCase{"High", 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collisions, ABounceEndsTheContact) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-10, 0}, {10, 0}})
            .getComponent<EdgeCollider>()
            ->setBounciness(0.9f);
        Object& ball = makeBall(e, "Ball", {0, 3});
        ball.getComponent<CircleCollider>()->setBounciness(0.9f);
        ball.addComponent<ContactLog>();
    });
    // The first touch comes after about 0.7 s and, with nine tenths of the speed kept, the next
    // only at about 2 s, so the run ends while the ball is in the air.
    h.runFor(1.5);
    auto* ball = h.component<ContactLog>("Ball");
    ASSERT_GE(ball->count("collision enter"), 1);
    ASSERT_GE(ball->count("collision exit"), 1);
    EXPECT_LT(ball->first("collision enter")->step, ball->first("collision exit")->step);
}

TEST(Collisions, ReshapingUnderALastingContactIsNotANewContact) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-10, 0}, {10, 0}});
        makeBall(e, "Ball", {0, 0.5f}).addComponent<ContactLog>();
    });
    h.runFor(1);
    auto* ball = h.component<ContactLog>("Ball");
    ASSERT_EQ(ball->count("collision enter"), 1);
    for (int i = 0; i < 10; ++i) {
        // The radius goes back and forth between 0.5 and 0.5005, far too little to part the ball
        // from the ground, so an exit or a second enter could only come from the reshaping itself.
        h.component<CircleCollider>("Ball")->setRadius(0.5f + 0.0005f * float(i % 2));
        h.step();
    }
    EXPECT_EQ(ball->count("collision enter"), 1);
    EXPECT_EQ(ball->count("collision exit"), 0);
}

// Switches its own collider off at the first touch, as a crate that bursts.
class BurstOnTouch : public Behaviour<BurstOnTouch> {
public:
    void onCollisionEnter(Collision& c) override { c.ownCollider->setEnabled(false); }
};

TEST(Collisions, AColliderSwitchedOffByAHandlerEndsItsContactNextStep) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-10, 0}, {10, 0}}).addComponent<ContactLog>();
        Object& crate = makeBall(e, "Crate", {0, 1});
        // Both components hear the same touch. The log must still get its enter although the other
        // handler switches the collider off during that round of callbacks.
        crate.addComponent<BurstOnTouch>();
        crate.addComponent<ContactLog>();
    });
    h.runFor(1);
    for (const char* name : {"Ground", "Crate"}) {
        auto* log = h.component<ContactLog>(name);
        ASSERT_EQ(log->count("collision enter"), 1) << name;
        ASSERT_EQ(log->count("collision exit"), 1) << name;
        EXPECT_EQ(log->first("collision exit")->step, log->first("collision enter")->step + 1)
            << name;
    }
    EXPECT_LT(h.component<Rigidbody>("Crate")->position().y, -1.f)
        << "it falls through once its collider is off";
}

TEST(Collisions, IgnoredLayersPassThroughEachOther) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-10, 0}, {10, 0}}).layer = 3;
        makeBall(e, "Ball", {0, 2}).layer = 4;
    });
    physicsOf(h.engine()).ignoreLayerCollision(3, 4);
    h.runFor(2);
    // Two seconds of free fall cover about 19.6 units, so the ball ends far below -5; had the
    // layers met, the ground would have held it at about y 0.5.
    EXPECT_LT(h.component<Rigidbody>("Ball")->position().y, -5.f);
}

}  // namespace
