// Bodies: falling and resting, the two-way sync with transforms, run-time
// shape changes, scale, time scale and repeatability.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/PolygonCollider.h"

using namespace physics_test;
using engine::testing::Harness;

namespace {

// A ground line and the order of its points. Every case has a joint at the origin, right below the
// ball, which is where a ball could snag or slip through.
struct EdgeCase {
    const char* name;
    std::vector<Vec2> points;
    bool oneSided;
};

class BallOnEdge : public ::testing::TestWithParam<EdgeCase> {};

// The ball lands right on a joint between two segments in every case.
TEST_P(BallOnEdge, FallsAndComesToRestOnTop) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", GetParam().points, GetParam().oneSided);
        makeBall(e, "Ball", {0, 3});
    });
    auto* rb = h.component<Rigidbody>("Ball");
    h.runFor(0.3);
    EXPECT_LT(rb->position().y, 3.f) << "gravity pulls";
    h.runFor(3);
    // The joint is at height 0 and the ball has a radius of 0.5. In the valley the ball touches
    // both slopes of 1 in 5 and rests a little higher, at 0.5 times the square root of 1.04, or
    // about 0.51, which the tolerance allows for.
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().length(), 0, 0.01f);
    EXPECT_NEAR(h.find("Ball")->transform().position().y, 0.5f, 0.02f)
        << "the pose is written back";
}

// The same ground is given in both directions, also one-sided, so the ball has to be held from
// above whichever way the points run.
INSTANTIATE_TEST_SUITE_P(
    Orders, BallOnEdge,
    ::testing::Values(EdgeCase{"LeftToRight", {{-5, 0}, {0, 0}, {5, 0}}, false},
                      EdgeCase{"RightToLeft", {{5, 0}, {0, 0}, {-5, 0}}, false},
                      EdgeCase{"OneSidedLeftToRight", {{-5, 0}, {0, 0}, {5, 0}}, true},
                      EdgeCase{"OneSidedRightToLeft", {{5, 0}, {0, 0}, {-5, 0}}, true},
                      EdgeCase{"Valley", {{-5, 1}, {0, 0}, {5, 1}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodySync, MovingTheTransformByCodeTeleportsTheBody) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-20, 0}, {20, 0}});
        makeBall(e, "Ball", {0, 0.5f});
    });
    h.runFor(1);
    Object* ball = h.find("Ball");
    auto* rb = ball->getComponent<Rigidbody>();
    // The ball has been lying still for most of a second. The new pose is set on the transform
    // only, and the next step has to carry it to the body before simulating, instead of writing
    // the old pose back over it.
    ball->transform().setPosition({8, 5, 0});
    ball->transform().setLocalEulerAngles({0, 0, 90});
    h.step();
    EXPECT_NEAR(rb->position().x, 8, 1e-4f);
    EXPECT_NEAR(rb->position().y, 5, 0.05f) << "one step of falling at most";
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
    h.runFor(3);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f) << "it falls from the new place";
}

TEST(BodySync, ChildBodiesFollowTheirOwnBodiesUnderAMovingParent) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        Object& parent = makeBox(e, "Parent", {0, 10}, {1, 1});
        Object& child = e.scene().createObject("Child", &parent);
        child.transform().setLocalPosition({3, 0, 0});
        // Without gravity the child has no reason to move, so any change in its world position
        // would come from the falling parent.
        child.addComponent<Rigidbody>().setGravityScale(0);
        child.addComponent<CircleCollider>().setRadius(0.2f);
    });
    h.runFor(1);
    auto* child = h.component<Rigidbody>("Parent/Child");
    // The parent fell about 4.9 units; the child floats where its body is.
    EXPECT_LT(h.component<Rigidbody>("Parent")->position().y, 6.f);
    EXPECT_NEAR(child->position().y, 10, 1e-3f);
    // The parent's transform has dropped by about 4.9, so the child's local height must have been
    // raised by as much to keep it at 10 in the world. Writing back the body's pose as a local one
    // would fail here.
    EXPECT_NEAR(h.find("Parent/Child")->transform().position().y, 10, 1e-3f);
    EXPECT_NEAR(h.find("Parent/Child")->transform().position().x, 3, 1e-3f);
}

TEST(BodySync, ManyTurnsAddUpInTheTransform) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        auto& rb = *makeBall(e, "Wheel", {0, 0}).getComponent<Rigidbody>();
        rb.setGravityScale(0);
        // Drag would slow the wheel. Without it 360 degrees a second for 2.5 seconds make 900,
        // where a wrapped angle would read 180.
        rb.setAngularDrag(0);
        rb.setAngularVelocity(360);
    });
    h.runFor(2.5);
    // 2.5 turns: the local angle keeps counting instead of wrapping.
    EXPECT_NEAR(h.find("Wheel")->transform().localEulerAngles().z, 900, 1.f);
}

TEST(BodySync, TimeScaleZeroFreezesEverything) {
    Harness h(physicsOptions());
    h.build([](Engine& e) { makeBall(e, "Ball", {0, 10}); });
    h.runFor(0.5);
    auto* rb = h.component<Rigidbody>("Ball");
    const Vec2 at = rb->position(), v = rb->velocity();
    h.engine().time().timeScale = 0;
    // The comparisons below are exact: with a time scale of 0 not even a tiny step may run, and
    // the speed must survive so that the ball falls on afterwards.
    h.step(50);
    EXPECT_EQ(rb->position(), at);
    EXPECT_EQ(rb->velocity(), v);
    h.engine().time().timeScale = 1;
    h.step();
    EXPECT_LT(rb->position().y, at.y);
}

TEST(BodyShape, RadiusChangedAtRunTimeLiftsTheBall) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-20, 0}, {20, 0}});
        makeBall(e, "Ball", {0, 0.5f});
    });
    h.runFor(1);
    // The ball lies with its centre at 0.5, so a radius of 1 puts it half a unit into the ground.
    // The contact has to push it out until the centre is at 1.
    h.component<CircleCollider>("Ball")->setRadius(1);
    h.runFor(2);
    auto* rb = h.component<Rigidbody>("Ball");
    EXPECT_NEAR(rb->position().y, 1, 0.02f);
    EXPECT_FLOAT_EQ(rb->mass(), 1) << "the mass does not follow the size";
    // The circle's centre has to stay one radius above the ground, at 1. With the circle 0.5 above
    // the body's origin, the body settles at 1 - 0.5 = 0.5.
    h.component<CircleCollider>("Ball")->setOffset({0, 0.5f});
    h.runFor(2);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f) << "the circle sits half a unit up on its body";
}

TEST(BodyShape, ScaledObjectsScaleTheirColliders) {
    // A UI-like subtree: 55 canvas units at a canvas scale of 0.01.
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        Object& canvas = e.scene().createObject("Canvas");
        canvas.transform().setLocalScale({0.01f, 0.01f, 1});
        canvas.transform().setLocalPosition({2, 0, 0});
        Object& anchor = e.scene().createObject("Anchor", &canvas);
        anchor.transform().setLocalPosition({100, 0, 0});  // world x 3
        anchor.addComponent<CircleCollider>().setRadius(55);
    });
    Physics& physics = physicsOf(h.engine());
    // The scaled radius is 55 * 0.01 = 0.55, so the circle around x 3 ends at 3.55: 3.5 is inside
    // and 3.6 is not.
    EXPECT_NE(physics.overlapPoint({3.5f, 0}), nullptr);
    EXPECT_EQ(physics.overlapPoint({3.6f, 0}), nullptr);
    h.find("Canvas")->transform().setLocalScale(
        {0.02f, 0.02f, 1});  // anchor now at x 4, radius 1.1
    // No step runs after the new scale is set, so the query itself must see the change. The circle
    // now spans 4 - 1.1 = 2.9 to 4 + 1.1 = 5.1, which takes in 5.05 and leaves out 2.8.
    EXPECT_NE(physics.overlapPoint({5.05f, 0}), nullptr);
    EXPECT_EQ(physics.overlapPoint({2.8f, 0}), nullptr);
}

TEST(BodyShape, ConcavePolygonIsSolidWhereTheOutlineIs) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        // An L: the notch at the upper right is empty.
        e.scene().createObject("L").addComponent<PolygonCollider>().setPoints(
            {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    });
    Physics& physics = physicsOf(h.engine());
    // One point in each arm of the L and one in the notch. A box around the outline would report a
    // hit for the third point too.
    EXPECT_NE(physics.overlapPoint({0.5f, 1.5f}), nullptr);
    EXPECT_NE(physics.overlapPoint({1.5f, 0.5f}), nullptr);
    EXPECT_EQ(physics.overlapPoint({1.5f, 1.5f}), nullptr);
}

TEST(BodyLifecycle, BodiesComeAndGoWithTheirComponents) {
    Harness h(physicsOptions());
    h.build([](Engine& e) { makeBall(e, "Ball", {0, 0}); });
    Physics& physics = physicsOf(h.engine());
    // The physics world keeps one body of its own, which is counted even when the scene has none.
    const int anchorOnly = 1;
    Object* ball = h.find("Ball");
    // A body is made by the next step, so the test steps after creating or activating the ball.
    // Deactivating it takes the body away at once, and a disabled collider is likewise gone from
    // queries without a step.
    h.step();
    EXPECT_EQ(physics.bodyCount(), anchorOnly + 1);
    ball->setActive(false);
    EXPECT_EQ(physics.bodyCount(), anchorOnly);
    ball->setActive(true);
    h.step();
    EXPECT_EQ(physics.bodyCount(), anchorOnly + 1);
    ball->getComponent<CircleCollider>()->setEnabled(false);
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    h.engine().scene().destroy(*ball);
    h.step();
    EXPECT_EQ(physics.bodyCount(), anchorOnly);
}

TEST(BodyLifecycle, ColliderMovesToARigidbodyEnabledLater) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        Object& o = e.scene().createObject("Crate");
        o.transform().setLocalPosition({0, 5, 0});
        o.addComponent<BoxCollider>();
        auto& rb = o.addComponent<Rigidbody>();
        // The collider starts out without a body to move it, since the one on its object is
        // disabled. Once that is enabled, half a second of falling takes the crate from 5 to about
        // 3.8, below the limit of 4.
        rb.setEnabled(false);
    });
    h.runFor(0.5);
    EXPECT_NEAR(h.find("Crate")->transform().position().y, 5, 1e-5f) << "a bare collider stays put";
    h.component<Rigidbody>("Crate")->setEnabled(true);
    h.runFor(0.5);
    EXPECT_LT(h.find("Crate")->transform().position().y, 4.f);
    EXPECT_EQ(h.component<BoxCollider>("Crate")->attachedRigidbody(),
              h.component<Rigidbody>("Crate"));
}

TEST(BodyForces, ImpulseAndForceChangeTheVelocityByTheirLaws) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        auto& rb = *makeBall(e, "Puck", {0, 0}, 0.5f, 2).getComponent<Rigidbody>();
        rb.setGravityScale(0);
    });
    auto* rb = h.component<Rigidbody>("Puck");
    // An impulse changes the speed at once by its size over the mass: 10 / 2 = 5.
    rb->addForce({10, 0}, ForceMode::Impulse);  // before the body exists: kept for it
    h.step();
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
    rb->addForce({0, 100});  // one step of 100 N on 2 kg: +1 m/s
    h.step();
    EXPECT_NEAR(rb->velocity().y, 1, 1e-4f);
    h.step();
    EXPECT_NEAR(rb->velocity().y, 1, 1e-4f) << "a force lasts one step";
    rb->addTorque(1, ForceMode::Impulse);
    h.step();
    EXPECT_GT(rb->angularVelocity(), 0);
}

// The box is 0.5 wide and 2 high and starts tilted by 25 degrees. It tips over once its centre of
// mass passes its lower corner. With the centre in the middle, 1 above the base, that happens at
// atan(0.25 / 1), or 14 degrees, so it falls. At 0.1 above the base the limit is atan(0.25 / 0.1),
// or 68 degrees, so it rights itself.
struct TipCase {
    const char* name;
    bool lowCentre;
    float expectedAngle;  // degrees, where the box ends up
};

class TiltedPost : public ::testing::TestWithParam<TipCase> {};

// A tall post tilted past its tipping angle falls over, unless its centre of
// mass sits low enough to right it.
TEST_P(TiltedPost, EndsUpAsItsCentreOfMassDecides) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-20, 0}, {20, 0}});
        Object& post = makeBox(e, "Post", {0, 1.1f}, {0.5f, 2});
        post.transform().setLocalEulerAngles({0, 0, 25});
        if (GetParam().lowCentre) post.getComponent<Rigidbody>()->setCenterOfMass({0, -0.9f});
    });
    h.runFor(4);
    // Wrapping takes out full turns, since the body's angle keeps counting and only the final pose
    // matters.
    EXPECT_NEAR(wrapAngle180(h.component<Rigidbody>("Post")->rotation()), GetParam().expectedAngle,
                2.f);
}

INSTANTIATE_TEST_SUITE_P(Centres, TiltedPost,
                         ::testing::Values(TipCase{"LowCentre", true, 0},
                                           TipCase{"MiddleCentre", false, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BodyKinds, AKinematicBodyMovesByItsVelocityAndPushesDynamicOnes) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-20, 0}, {20, 0}});
        Object& pusher = makeBox(e, "Pusher", {-3, 0.5f}, {1, 1}, 1, BodyType::Kinematic);
        pusher.getComponent<Rigidbody>()->setVelocity({2, 0});
        makeBox(e, "Crate", {0, 0.5f}, {1, 1});
    });
    h.runFor(3);
    // From -3 at 2 units a second for 3 seconds gives 3. The pusher's front is then at 3.5, so the
    // crate, half a unit from centre to side, must be at about 4 or beyond; the limit of 3.9
    // leaves room for a slight overlap.
    EXPECT_NEAR(h.find("Pusher")->transform().position().x, 3, 0.01f)
        << "unmoved by gravity or the crate";
    EXPECT_NEAR(h.find("Pusher")->transform().position().y, 0.5f, 1e-4f);
    EXPECT_GT(h.component<Rigidbody>("Crate")->position().x, 3.9f) << "pushed ahead of it";
}

TEST(BodyLifecycle, AColliderTakenOutOfABodysTreeStaysWhereItIs) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        Object& crate = makeBox(e, "Crate", {0, 5}, {1, 1});
        Object& tag = e.scene().createObject("Tag", &crate);
        tag.transform().setLocalPosition({2, 0, 0});
        tag.addComponent<CircleCollider>().setRadius(0.3f);
    });
    h.step();
    Object* tag = h.find("Crate/Tag");
    EXPECT_EQ(tag->getComponent<CircleCollider>()->attachedRigidbody(),
              h.component<Rigidbody>("Crate"));
    // The tag keeps its place in the world, near (2, 5), when it loses its parent. Had it kept its
    // local position instead, it would now be at (2, 0) and the query below would find nothing.
    tag->setParent(nullptr);
    // There is no ground here, so the crate falls about 4.9 units in this second. If the tag's
    // collider were still part of the crate's body, it would have gone down with it.
    h.runFor(1);
    EXPECT_EQ(tag->getComponent<CircleCollider>()->attachedRigidbody(), nullptr);
    EXPECT_NE(physicsOf(h.engine()).overlapPoint({2, 5}), nullptr)
        << "a bare collider where it was left";
    EXPECT_LT(h.component<Rigidbody>("Crate")->position().y, 1.f);
}

TEST(BodyLifecycle, WithoutThePhysicsSubsystemBodiesSayWhatIsMissing) {
    Harness h;
    // Capture goes on before the scene is built, so the message is found whether it is logged
    // while building or while stepping.
    h.log().setCapture(true);
    h.build([](Engine& e) { makeBall(e, "Ball", {0, 0}); });
    h.step(3);
    EXPECT_TRUE(h.log().contains("needs the Physics subsystem"));
    EXPECT_EQ(h.find("Ball")->transform().position().y, 0) << "nothing moves, nothing breaks";
}

// Runs a little world with contacts and joints and returns every pose.
std::vector<float> simulate() {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-10, 0}, {0, -1}, {10, 0}});
        // The balls start 0.3 apart sideways and one unit apart in height, each with a radius of
        // 0.3. They overlap sideways, so they land on one another in the dip and the result
        // depends on the order in which contacts are solved.
        for (int i = 0; i < 6; ++i)
            makeBall(e, "Ball" + std::to_string(i), {i * 0.3f - 1, 2.f + i}, 0.3f);
        makeBox(e, "Box", {1, 4}, {1, 0.5f});
    });
    h.runFor(4);
    std::vector<float> out;
    // The poses are listed in the order in which the scene returns the bodies, so that order has
    // to repeat between runs as well.
    for (Rigidbody* rb : h.engine().scene().findObjectsOfType<Rigidbody>()) {
        out.push_back(rb->position().x);
        out.push_back(rb->position().y);
        out.push_back(rb->rotation());
    }
    return out;
}

TEST(BodyDeterminism, SameInputsGiveTheSamePosesBitForBit) {
    // Each call builds and drops its own harness, so the second run starts from nothing the first
    // one left. The floats are compared without a tolerance, so the slightest drift fails the
    // test.
    EXPECT_EQ(simulate(), simulate());
}

}  // namespace
