// Scroll views: drags move the content, a fling coasts and slows, the
// content springs back inside its bounds, and taps still reach buttons on
// the content while drags do not click them.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// A 400x200 view over a row of five 400x200 pages (2000 wide), left edges aligned.
struct Carousel {
    // No renderer is added, since these tests read positions, velocities and click counts rather
    // than pixels.
    Harness h{uitest::options()};
    Handle<ScrollView> scroll;
    Handle<RectTransform> content;
    int clicks = 0;

    Carousel() {
        h.build([this](Engine& e) {
            Canvas& c = uitest::canvas(e);
            Image& view = uitest::image(e, "scrol", c.object(), {0, 0}, {400, 200});
            scroll = &view.object().addComponent<ScrollView>();
            scroll->vertical = false;
            Object& co = e.scene().createObject("Content", &view.object());
            content = &co.addComponent<RectTransform>();
            // Anchors and pivot all sit at the middle of a left edge, so anchored x is the
            // distance from the view's left edge to the content's. It is 0 on the first page and
            // 400 - 2000 = -1600 on the last.
            content->setAnchors({0, 0.5f}, {0, 0.5f});
            content->setPivot({0, 0.5f});
            content->setSizeDelta({2000, 200});
            content->setAnchoredPosition({0, 0});
            auto& grid = co.addComponent<GridLayout>();
            // The grid replaces the 10x10 size each page is created with below; one fixed row of
            // 400-wide cells makes up the 2000 of the content.
            grid.cellSize = {400, 200};
            grid.startAxis = GridAxis::Vertical;
            grid.constraint = GridConstraint::FixedRowCount;
            grid.constraintCount = 1;
            for (int i = 0; i < 5; ++i) {
                Image& page = uitest::image(e, "Car" + std::to_string(i + 1), co, {0, 0}, {10, 10});
                // One counter serves all five pages, and the listener keeps a pointer to this
                // Carousel, so the struct must not be moved or copied.
                page.object().addComponent<Button>().onClick.addListener([this] { ++clicks; });
            }
            scroll->content = content.get();
        });
        h.step();
    }
    float x() const { return content->anchoredPosition().x; }
};

// Screen point (960, 540), the middle of the view, which covers x 760..1160 and y 440..640.
const Vec2 kCentre = uitest::screen({0, 0});

TEST(ScrollView, GridPlacesThePagesInARow) {
    Carousel s;
    auto* page3 = s.content->object().find("Car3")->getComponent<RectTransform>();
    Quad q = page3->worldCorners();
    // The view's left edge is 200 left of the centre and two 400-wide pages come before this one,
    // so the bottom-left corner is at x = -200 + 800 = 600 from the centre.
    EXPECT_EQ(q[0].xy(), uitest::screen({-200 + 800, -100}));
    EXPECT_EQ(page3->size(), (Vec2{400, 200}));
}

TEST(ScrollView, DragMovesTheContentAndDoesNotClick) {
    Carousel s;
    // With inertia on, the content would coast after the release and x would not stay at the -300
    // the finger moved.
    s.scroll->inertia = false;
    s.h.drag(kCentre, kCentre + Vec2{-300, 40}, 10);
    EXPECT_NEAR(s.x(), -300, 0.5f);
    EXPECT_EQ(s.content->anchoredPosition().y, 0) << "vertical scrolling is off";
    EXPECT_EQ(s.clicks, 0);
    // With the content at -300 the centre lies 200 + 300 = 500 into it, so this tap lands on the
    // second page.
    s.h.tap(kCentre);
    EXPECT_EQ(s.clicks, 1) << "a tap still reaches the page's button";
}

TEST(ScrollView, FlingCoastsAndSlowsDown) {
    Carousel s;
    s.h.drag(kCentre, kCentre + Vec2{-200, 0}, 4);
    float released = s.x();
    float v0 = std::abs(s.scroll->velocity.x);
    EXPECT_GT(v0, 1000);
    s.h.step(10);
    float later = s.x();
    EXPECT_LT(later, released - 50) << "keeps going after the release";
    EXPECT_LT(std::abs(s.scroll->velocity.x), v0);
    // Ten seconds let the coast and any spring back finish, so the velocity can be compared with
    // exactly 0.
    s.h.runFor(10);
    EXPECT_EQ(s.scroll->velocity.x, 0);
    EXPECT_GE(s.x(), -1600 - 0.5f) << "never past the last page once settled";
}

TEST(ScrollView, ElasticPullsBackAndClampedNeverLeaves) {
    {
        Carousel s;
        s.h.drag(kCentre, kCentre + Vec2{300, 0}, 10, false);  // past the first page, still held
        EXPECT_GT(s.x(), 0);
        EXPECT_LT(s.x(), 300) << "the rubber band gives less than the finger moved";
        // The finger lifts where the drag ended, so the return to 0 comes from the spring and not
        // from another move.
        s.h.pointerUp(kCentre + Vec2{300, 0});
        s.h.runFor(2);
        EXPECT_NEAR(s.x(), 0, 1);
    }
    {
        Carousel s;
        s.scroll->movementType = ScrollMovement::Clamped;
        s.h.drag(kCentre, kCentre + Vec2{300, 0}, 10);
        EXPECT_NEAR(s.x(), 0, 0.01f);
    }
}

TEST(ScrollView, PressStopsTheCoast) {
    Carousel s;
    s.h.drag(kCentre, kCentre + Vec2{-200, 0}, 4);
    s.h.step(3);
    s.h.pointerDown(kCentre);
    s.h.step();
    EXPECT_EQ(s.scroll->velocity.x, 0);
    float held = s.x();
    s.h.step(5);
    // The pointer is still down and has not moved, so the position must match exactly, with no
    // coasting left over.
    EXPECT_EQ(s.x(), held);
}

TEST(ScrollView, NormalizedPositionSpansTheScrollRange) {
    Carousel s;
    EXPECT_NEAR(s.scroll->normalizedPosition().x, 0, 1e-4f);
    // The range is content width less view width, 2000 - 400 = 1600, and x runs negative: 1 gives
    // -1600 and 0.5 gives -800.
    s.scroll->setNormalizedPosition({1, 0});
    EXPECT_NEAR(s.x(), -1600, 0.01f);
    s.scroll->setNormalizedPosition({0.5f, 0});
    EXPECT_NEAR(s.x(), -800, 0.01f);
}

}  // namespace
