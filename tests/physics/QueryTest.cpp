// Queries: point overlaps, rays (first and all), circle overlaps, and the
// colliders the event system hit-tests under the pointer.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

using namespace physics_test;
using engine::testing::Harness;

namespace {

// Keeps the order in which the query returned the colliders, so comparing two lists of names
// checks the order as well as the content.
std::vector<std::string> names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name());
    return out;
}

// Two unit circles overlapping between x 0 and 1.
void buildPair(Engine& e) {
    // Left is given no position and stays at the origin, so it covers x -1 to 1, while Right
    // covers 0 to 2.
    e.scene().createObject("Left").addComponent<CircleCollider>().setRadius(1);
    Object& right = e.scene().createObject("Right");
    right.transform().setLocalPosition({1, 0, 0});
    right.addComponent<CircleCollider>().setRadius(1);
}

struct PointCase {
    // Ends up in the name of the test, so it must be unique and hold only letters and digits.
    const char* name;
    Vec2 point;
    // Compared as a whole list, so the order counts; an empty list means that nothing may be
    // found.
    std::vector<std::string> expected;
};

class PointQuery : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointQuery, FindsEveryColliderHoldingThePoint) {
    Harness h(physicsOptions());
    h.build(buildPair);
    // No frame is stepped between building and asking, so colliders must be found before the first
    // physics step.
    EXPECT_EQ(names(physicsOf(h.engine()).overlapPointAll(GetParam().point)), GetParam().expected);
}

// For example, {1.9, 0} is 0.9 from Right's centre but 1.9 from Left's, and {0.5, 1.5} is about
// 1.58 from both, beyond the radius of 1.
INSTANTIATE_TEST_SUITE_P(Points, PointQuery,
                         ::testing::Values(PointCase{"InBoth", {0.5f, 0}, {"Left", "Right"}},
                                           PointCase{"LeftOnly", {-0.5f, 0.2f}, {"Left"}},
                                           PointCase{"RightOnly", {1.9f, 0}, {"Right"}},
                                           PointCase{"Neither", {0.5f, 1.5f}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointQueries, OrderByDepthAndFilterTriggersAndLayers) {
    Harness h(physicsOptions());
    h.build(buildPair);
    Physics& physics = physicsOf(h.engine());
    h.find("Right")->transform().setLocalPosition({1, 0, -1});  // nearer the camera
    // At equal depth the order was Left, Right; moving Right to z -1 turns it round.
    EXPECT_EQ(names(physics.overlapPointAll({0.5f, 0})),
              (std::vector<std::string>{"Right", "Left"}));
    h.component<CircleCollider>("Right")->setIsTrigger(true);
    // The mask has every bit set and so filters no layer; Right drops out only because it is now a
    // trigger.
    EXPECT_EQ(names(physics.overlapPointAll({0.5f, 0}, {.layerMask = ~0u, .hitTriggers = false})),
              (std::vector<std::string>{"Left"}));
    // A layer number picks one bit of the mask, here 1 << 5. Triggers are let in again, so only
    // its layer keeps Right out.
    h.find("Left")->layer = 5;
    EXPECT_EQ(
        names(physics.overlapPointAll({0.5f, 0}, {.layerMask = 1u << 5, .hitTriggers = true})),
        (std::vector<std::string>{"Left"}));
    // The zero-length ray the sponge uses asks the same.
    auto hits = physics.raycastAll({0.5f, 0}, {0, 0});
    // Right is still a trigger and Left still on layer 5, so the ray's default filter has to let
    // both of these in.
    EXPECT_EQ(hits.size(), 2u);
}

TEST(PointQueries, FollowObjectsMovedSinceTheLastStep) {
    Harness h(physicsOptions());
    h.build(buildPair);
    // Gives physics a step with Left at its old place, so that the move below comes after it.
    h.step();
    h.find("Left")->transform().setLocalPosition({-10, 0, 0});
    // The point is 0.5 from Left's new centre and far from the old one; a query that used the last
    // step's positions would find nothing.
    EXPECT_EQ(names(physicsOf(h.engine()).overlapPointAll({-10, 0.5f})),
              (std::vector<std::string>{"Left"}));
}

TEST(Rays, FirstHitIsTheNearestAndAllHitsComeInOrder) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        makeEdge(e, "Ground", {{-10, 0}, {10, 0}});
        makeBox(e, "High", {0, 4}, {1, 1}, 1, BodyType::Static);
        makeBox(e, "Low", {0, 2}, {1, 1}, 1, BodyType::Static);
    });
    Physics& physics = physicsOf(h.engine());
    RaycastHit first = physics.raycast({0, 10}, {0, -1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->object().name(), "High");
    // High is 1 tall around y 4, so its top is at 4.5, and a ray starting at 10 travels 5.5 to
    // reach it.
    EXPECT_NEAR(first.point.y, 4.5f, 0.02f);
    EXPECT_NEAR(first.distance, 5.5f, 0.02f);
    EXPECT_NEAR(first.normal.y, 1, 1e-4f);
    EXPECT_EQ(first.rigidbody(), h.component<Rigidbody>("High"));

    std::vector<std::string> order;
    // The distances are 5.5 to High, 7.5 to Low and 10 to Ground.
    for (const RaycastHit& hit : physics.raycastAll({0, 10}, {0, -1}))
        order.push_back(hit.collider->object().name());
    EXPECT_EQ(order, (std::vector<std::string>{"High", "Low", "Ground"}));

    EXPECT_FALSE(physics.raycast({0, 10}, {0, -1}, 5)) << "too short to reach";
    // The ray starts at High's centre, and a collider that already holds the start is passed over
    // for the next one.
    EXPECT_EQ(physics.raycast({0, 4}, {0, -1}).collider->object().name(), "Low")
        << "starting inside High";
    // At x 3 the ray clears both boxes, which end at x 0.5. The normal points back towards the
    // start of the ray, hence -1.
    RaycastHit fromBelow = physics.raycast({3, -5}, {0, 1});
    ASSERT_TRUE(fromBelow);
    EXPECT_EQ(fromBelow.collider->object().name(), "Ground") << "edges are hit from both sides";
    EXPECT_NEAR(fromBelow.normal.y, -1, 1e-4f);
}

// A ray straight down through a chain's shared points must not slip through
// (Box2D's own edge test misses about one in five of these).
TEST(Rays, StraightDownThroughEveryJointOfATerrainHit) {
    Harness h(physicsOptions());
    std::vector<Vec2> terrain;
    // Makes 41 points half a unit apart from x -10 to 10, with heights between -1 and 1.
    for (int i = 0; i <= 40; ++i)
        terrain.push_back({float(i) * 0.5f - 10, std::sin(float(i) * 0.7f)});
    h.build([&](Engine& e) { makeEdge(e, "Terrain", terrain, true); });
    for (Vec2 vertex : terrain) {
        // Adds the joint's x to a failure, which tells which of the 41 rays went through.
        SCOPED_TRACE(vertex.x);
        RaycastHit hit = physicsOf(h.engine()).raycast({vertex.x, 50}, {0, -1}, 1000);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.point.y, vertex.y, 1e-3f);
    }
}

TEST(CircleQueries, FindWhatTheCircleTouches) {
    Harness h(physicsOptions());
    h.build([](Engine& e) {
        buildPair(e);
        makeEdge(e, "Floor", {{-10, -3}, {10, -3}});
    });
    Physics& physics = physicsOf(h.engine());
    // The circle's centre lies outside Left, but it reaches x -0.9, past Left's edge at -1; Right
    // begins only at 0.
    EXPECT_EQ(names(physics.overlapCircle({-1.5f, 0}, 0.6f)), (std::vector<std::string>{"Left"}));
    // Spans y -3.1 to -1.9, so it crosses the floor at -3 and stays below both unit circles, which
    // end at -1.
    EXPECT_EQ(names(physics.overlapCircle({0.5f, -2.5f}, 0.6f)),
              (std::vector<std::string>{"Floor"}));
    // The floor is exactly 3 below the centre, so a bare touch counts. All three share one depth
    // and come in the order they were created.
    EXPECT_EQ(names(physics.overlapCircle({0.5f, 0}, 3)),
              (std::vector<std::string>{"Left", "Right", "Floor"}));
    EXPECT_TRUE(physics.overlapCircle({5, 5}, 1).empty());
}

// Counts the presses that reach its object.
class PressLog : public Behaviour<PressLog> {
public:
    int downs = 0;
    bool handlesPointer() const override { return true; }
    void onPointerDown(PointerEvent&) override { ++downs; }
};

// Keeps the frame time of physicsOptions but replaces its setup, which is why Physics has to be
// added here again.
engine::testing::HarnessOptions withEvents() {
    auto o = physicsOptions();
    o.setup = [](Engine& e) {
        e.addSubsystem(std::make_unique<EventSystem>(e));
        e.addSubsystem(std::make_unique<Physics>(e));  // after the event system: it joins later
    };
    return o;
}

// From the camera at z -10, Front at z -1 is nearer than Back at 0. Front covers x 0.5 to 1.5 and
// Back -1 to 1, so they overlap between 0.5 and 1.
void buildPressables(Engine& e) {
    Object& cam = e.scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>();
    Object& back = e.scene().createObject("Back");
    back.addComponent<CircleCollider>().setRadius(1);
    back.addComponent<PressLog>();
    Object& front = e.scene().createObject("Front");
    front.transform().setLocalPosition({1, 0, -1});
    front.addComponent<BoxCollider>().setSize({1, 1});
    front.addComponent<PressLog>();
}

TEST(HitSource, PressesReachTheColliderUnderThePointer) {
    Harness h(withEvents());
    h.build(buildPressables);
    Camera* cam = Camera::main(h.engine());
    // Taps are given as world points and converted through the camera, so the test needs no
    // knowledge of the screen's size.
    auto screenOf = [&](Vec2 world) { return cam->worldToScreen({world.x, world.y, 0}).xy(); };
    h.tap(screenOf({-0.5f, 0}));
    EXPECT_EQ(h.component<PressLog>("Back")->downs, 1);
    EXPECT_EQ(h.component<PressLog>("Front")->downs, 0);
    // Where both are, the one nearer the camera is in front and takes it.
    h.tap(screenOf({0.8f, 0}));
    EXPECT_EQ(h.component<PressLog>("Front")->downs, 1);
    // Back lies under the same point, yet its count stays at 1: a press goes to one object and
    // does not carry on to those behind.
    EXPECT_EQ(h.component<PressLog>("Back")->downs, 1);
    // The list itself still holds both objects, nearest first; only the press is limited to the
    // first.
    auto hits = h.engine().subsystem<EventSystem>()->raycastAll(screenOf({0.8f, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Front");
    EXPECT_EQ(hits[1].object->name(), "Back");
    // A collider switched off is not there to press.
    h.component<BoxCollider>("Front")->setEnabled(false);
    h.tap(screenOf({0.8f, 0}));
    EXPECT_EQ(h.component<PressLog>("Front")->downs, 1);
    // Front's PressLog is still enabled, but without its collider the same tap falls through to
    // Back.
    EXPECT_EQ(h.component<PressLog>("Back")->downs, 2);
    h.tap(screenOf({4, 4}));
    EXPECT_EQ(h.component<PressLog>("Back")->downs, 2);
}

}  // namespace
