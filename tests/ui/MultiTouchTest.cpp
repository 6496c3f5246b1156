// Two fingers at once: each pointer id keeps its own press and drag, so two
// things can be pressed, dragged and let go side by side.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/CircleHitArea.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// 1920x1080 with orthographic size 5: 108 pixels per world unit, origin at the centre.
Vec2 toScreen(Vec2 world) {
    return {960 + world.x * 108, 540 + world.y * 108};
}

// Notes which finger each event came from.
class FingerRecorder : public Behaviour<FingerRecorder> {
public:
    std::vector<int> downIds, clickIds, dragIds;
    bool handlesPointer() const override { return true; }
    void onPointerDown(PointerEvent& e) override { downIds.push_back(e.pointerId); }
    void onPointerClick(PointerEvent& e) override { clickIds.push_back(e.pointerId); }
    void onDrag(PointerEvent& e) override { dragIds.push_back(e.pointerId); }
};

struct TwoBalls {
    Harness h{uitest::options()};
    Handle<FingerRecorder> left, right;

    TwoBalls() {
        h.build([this](Engine& e) {
            uitest::camera(e);
            for (float x : {-3.f, 3.f}) {
                Object& o = e.scene().createObject(x < 0 ? "Left" : "Right");
                o.transform().setLocalPosition({x, 0, 0});
                o.addComponent<CircleHitArea>().radius = 1;
                (x < 0 ? left : right) = &o.addComponent<FingerRecorder>();
            }
        });
        h.step();
    }
};

TEST(MultiTouch, TwoFingersDownInOneFramePressTwoThings) {
    TwoBalls s;
    s.h.pointerDown(toScreen({-3, 0}), 0);
    s.h.pointerDown(toScreen({3, 0}), 1);
    s.h.step();
    EXPECT_EQ(s.left->downIds, std::vector<int>{0});
    EXPECT_EQ(s.right->downIds, std::vector<int>{1});

    // The second finger drags while the first holds still; each lifts on its own.
    for (int i = 1; i <= 3; ++i) s.h.pointerMove(toScreen({3, 0.5f * float(i)}), 1);
    s.h.step();
    EXPECT_TRUE(s.left->dragIds.empty());
    EXPECT_EQ(s.right->dragIds.size(), 3u);
    s.h.pointerUp(toScreen({-3, 0}), 0);
    s.h.step();
    EXPECT_EQ(s.left->clickIds, std::vector<int>{0});
    EXPECT_TRUE(s.right->clickIds.empty()) << "the dragging finger is still down";
    s.h.pointerUp(toScreen({3, 1.5f}), 1);
    s.h.step();
    EXPECT_TRUE(s.right->clickIds.empty()) << "a drag is no click";
}

TEST(MultiTouch, WithTheSwitchOffOnlyTheFirstFingerCounts) {
    TwoBalls s;
    s.h.engine().input().multiTouch = false;
    s.h.pointerDown(toScreen({-3, 0}), 0);
    s.h.pointerDown(toScreen({3, 0}), 1);
    s.h.step();
    EXPECT_EQ(s.left->downIds, std::vector<int>{0});
    EXPECT_TRUE(s.right->downIds.empty());
}

}  // namespace
