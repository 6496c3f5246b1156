// Drags on objects in the world: the event system finds them through their
// hit areas on the main camera's view and hands them the whole drag.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/BoxHitArea.h"
#include "platform/ui/CircleHitArea.h"
#include "tests/ui/PointerRecorder.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;
using uitest::PointerRecorder;

namespace {

// 1920x1080 with orthographic size 5: 108 pixels per world unit, origin at the centre.
Vec2 toScreen(Vec2 world) {
    // For example, world (2, 1) gives 960 + 216 = 1176 and 540 + 108 = 648.
    return {960 + world.x * 108, 540 + world.y * 108};
}

// One object with its hit area and its recorder together, and no canvas. The 2x1 box centred at
// (2, 1) covers x 1..3 and y 0.5..1.5.
struct DragScene {
    Harness h{uitest::options()};
    Handle<PointerRecorder> tool;

    DragScene() {
        h.build([this](Engine& e) {
            uitest::camera(e);
            Object& o = e.scene().createObject("Sponge");
            o.transform().setLocalPosition({2, 1, 0});
            o.addComponent<BoxHitArea>().size = {2, 1};
            tool = &o.addComponent<PointerRecorder>();
        });
        h.step();
    }
};

TEST(WorldDrag, ReachesTheObjectWithPositionsAndDeltas) {
    DragScene s;
    const Vec2 from = toScreen({2, 1}), to = toScreen({-1, -2});
    s.h.drag(from, to, 6);
    // Hover comes and goes as the finger leaves the object; the drag stays with it.
    std::vector<std::string> presses;
    for (auto& ev : s.tool->events)
        if (ev != "enter" && ev != "exit") presses.push_back(ev);
    // Six moves give six drags. The first move is already long enough to start the drag, so
    // "begin" and the first "drag" both come from it. The release gives "up" before "end", and no
    // click.
    const std::vector<std::string> expected = {"down", "begin", "drag", "drag", "drag",
                                               "drag", "drag",  "drag", "up",   "end"};
    EXPECT_EQ(presses, expected);
    EXPECT_EQ(s.tool->events.front(), "enter");
    // The finger leaves the box once and does not come back, so hover must not flicker during the
    // drag.
    EXPECT_EQ(s.tool->count("enter"), 1);
    EXPECT_EQ(s.tool->count("exit"), 1);
    ASSERT_EQ(s.tool->dragPositions.size(), 6u);
    EXPECT_EQ(s.tool->dragPositions.back(), to);
    // The whole way is (-324, -324) pixels, so each of the six deltas is (-54, -54), the first one
    // included.
    Vec2 step = (to - from) / 6.f;
    for (Vec2 d : s.tool->dragDeltas) {
        EXPECT_NEAR(d.x, step.x, 0.01f);
        EXPECT_NEAR(d.y, step.y, 0.01f);
    }
    // The press position stays at the start of the drag while the drag positions move on.
    EXPECT_EQ(s.tool->pressPosition, from);
    EXPECT_NEAR(s.tool->lastWorld.x, -1, 1e-3);
    EXPECT_NEAR(s.tool->lastWorld.y, -2, 1e-3);
    EXPECT_NEAR(s.tool->lastWorld.z, -10, 1e-3) << "depth 0 is the camera's own plane";
}

TEST(WorldDrag, MovesBelowTheThresholdAreATapNotADrag) {
    DragScene s;
    const Vec2 at = toScreen({2, 1});
    // The move is 5 pixels long in all (4 across, 3 up), short enough for the release to count as
    // a click.
    s.h.drag(at, at + Vec2{4, 3}, 3);
    EXPECT_EQ(s.tool->count("begin"), 0);
    EXPECT_EQ(s.tool->count("drag"), 0);
    EXPECT_EQ(s.tool->count("click"), 1);
}

TEST(WorldDrag, MissesOutsideTheHitAreaAndAfterItIsHidden) {
    DragScene s;
    // The box ends at x = 3, and the path to (0, 0) then crosses it. The finger may hover over the
    // object on the way, so enter and exit are not among the events checked.
    s.h.drag(toScreen({3.2f, 1}), toScreen({0, 0}), 4);  // starts just right of the 2x1 box
    for (const char* ev : {"down", "begin", "drag", "up", "end", "click"})
        EXPECT_EQ(s.tool->count(ev), 0) << ev << ": a drag belongs to where it started";
    // Hover events of the first drag are dropped, so the empty check below speaks for the hidden
    // object alone.
    s.tool->events.clear();
    s.tool->object().setActive(false);
    s.h.drag(toScreen({2, 1}), toScreen({0, 0}), 4);
    EXPECT_TRUE(s.tool->events.empty());
}

TEST(WorldDrag, RotatedAndScaledAreasFollowTheirObject) {
    Harness h(uitest::options());
    Handle<PointerRecorder> wheel, nozzle;
    h.build([&](Engine& e) {
        uitest::camera(e);
        Object& w = e.scene().createObject("Wheel1");
        w.transform().setLocalPosition({-3, 0, 0});
        w.transform().setLocalEulerAngles({0, 0, 90});  // the long side now runs up
        // Turned by 90 degrees, the 4x0.5 box covers x -3.25..-2.75 and y -2..2. The tap at (-3,
        // 1.8) would miss it unturned, and the one at (-2, 0) would hit it.
        w.addComponent<BoxHitArea>().size = {4, 0.5f};
        wheel = &w.addComponent<PointerRecorder>();
        Object& n = e.scene().createObject("Nozzle");
        n.transform().setLocalPosition({3, 0, 0});
        n.transform().setLocalScale({2, 2, 1});
        // The scale of 2 doubles the radius to 1, so the circle reaches x = 4: a tap at 3.9 hits
        // and one at 4.1 misses.
        n.addComponent<CircleHitArea>().radius = 0.5f;
        nozzle = &n.addComponent<PointerRecorder>();
    });
    h.step();
    h.tap(toScreen({-3, 1.8f}));
    h.tap(toScreen({-2, 0}));  // off the rotated box's short side
    h.tap(toScreen({3.9f, 0}));
    h.tap(toScreen({4.1f, 0}));
    // Each object got one tap inside and one outside, so a count of 1 checks both.
    EXPECT_EQ(wheel->count("click"), 1);
    EXPECT_EQ(nozzle->count("click"), 1);
}

TEST(WorldDrag, FrontObjectTakesThePressParentsTakeWhatChildrenIgnore) {
    Harness h(uitest::options());
    Handle<PointerRecorder> back, front;
    h.build([&](Engine& e) {
        uitest::camera(e);
        Object& b = e.scene().createObject("Back");
        b.addComponent<BoxHitArea>().size = {4, 4};
        back = &b.addComponent<PointerRecorder>();
        Object& f = e.scene().createObject("Front");
        // The camera looks from z = -10, so this object is 9 away and the one behind it 10. The
        // child below, at z = -2, is nearer still.
        f.transform().setLocalPosition({0, 0, -1});  // nearer the camera
        f.addComponent<BoxHitArea>().size = {1, 1};
        front = &f.addComponent<PointerRecorder>();
        // A plain child with a hit area and no handler passes its events up.
        Object& c = e.scene().createObject("Handle", &b);
        c.transform().setLocalPosition({1.5f, 1.5f, -2});
        c.addComponent<BoxHitArea>().size = {0.5f, 0.5f};
    });
    h.step();
    h.tap(toScreen({0, 0}));
    EXPECT_EQ(front->count("click"), 1);
    // Both boxes cover the origin. An event passes up to parents, not through to an unrelated
    // object behind.
    EXPECT_EQ(back->count("click"), 0);
    h.tap(toScreen({1.5f, 1.5f}));
    EXPECT_EQ(back->count("click"), 1);
}

}  // namespace
