// Rectangles inside their parent: anchors, pivot, anchored position, size
// delta and offsets give the corners a layout editor would show.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Checks the arithmetic that turns anchors, pivot, position and size into corners. The table test
// compares one child against a rectangle worked out by hand, and then its offsets against the same
// rectangle. The later tests resize the parent, move the transform directly, scale the canvas and
// place a card by offsets alone. Layout results are read after a step, except where a test shows
// that a value is already right before it.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // corners in the parent's space (parent 400x200, pivot at its centre)
};

TEST(RectLayout, CornersUnderAnchors) {
    // Take the strip at the bottom: its anchors span the full 400, so the width is 400 - 20 = 380
    // and the height is the plain 30. The pivot is at the middle of its lower edge, 10 above the
    // parent's bottom at -100, which gives x = -190 and y = -90.
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50}},
        {"moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -10},
         {100, 50},
         {-20, -35, 100, 50}},
        {"top-left anchor, top-left pivot",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {100, 50},
         {-190, 30, 100, 50}},
        {"bottom-right anchor, centre pivot",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-60, 40},
         {80, 40},
         {100, -80, 80, 40}},
        {"stretched fully", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {-180, -90, 360, 180}},
        {"stretched across, fixed height at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-20, 30},
         {-190, -90, 380, 30}},
        {"half of the parent, right half",
         {0.5f, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, -100, 200, 200}},
    };
    for (const LayoutCase& c : cases) {
        Harness h(uitest::options());
        Handle<RectTransform> child;
        h.build([&](Engine& e) {
            Canvas& canvas = uitest::canvas(e);
            Object& parent = uitest::rect(e, "Parent", canvas.object(), {0, 0}, {400, 200});
            Object& o = e.scene().createObject("Child", &parent);
            child = &o.addComponent<RectTransform>();
            child->setAnchors(c.anchorMin, c.anchorMax);
            child->setPivot(c.pivot);
            child->setSizeDelta(c.sizeDelta);
            child->setAnchoredPosition(c.anchoredPosition);
        });
        h.step();
        Rect r = child->rect();
        Vec3 p = child->transform().localPosition();
        // The rectangle is measured from the pivot and the local position says where the pivot is,
        // so their sum is the corner in the parent's space. For the top-left case the pivot is at
        // {-190, 80} and the rectangle starts at {0, -50}, giving {-190, 30}.
        Rect got{p.x + r.x, p.y + r.y, r.w, r.h};
        EXPECT_EQ(got, c.expected) << c.what;
        // Offsets are the corners relative to the anchors.
        Vec2 lo{-200 + c.anchorMin.x * 400, -100 + c.anchorMin.y * 200};
        Vec2 hi{-200 + c.anchorMax.x * 400, -100 + c.anchorMax.y * 200};
        // For the inset case the lower anchor is at {-200, -100} and the corner at {-180, -90}, so
        // offsetMin is {20, 10}; offsetMax is the mirror image, {-20, -10}.
        EXPECT_EQ(child->offsetMin(), (Vec2{c.expected.x - lo.x, c.expected.y - lo.y})) << c.what;
        EXPECT_EQ(child->offsetMax(), (Vec2{c.expected.xMax() - hi.x, c.expected.yMax() - hi.y}))
            << c.what;
    }
}

TEST(RectLayout, AnchoredChildrenFollowTheParentsNewSize) {
    Harness h(uitest::options());
    Handle<RectTransform> parent, corner, fill;
    h.build([&](Engine& e) {
        Canvas& canvas = uitest::canvas(e);
        parent = uitest::rect(e, "Parent", canvas.object(), {0, 0}, {400, 200})
                     .getComponent<RectTransform>();
        corner = &e.scene().createObject("Corner", &parent->object()).addComponent<RectTransform>();
        corner->setAnchors({1, 1}, {1, 1});
        corner->setSizeDelta({20, 20});
        corner->setAnchoredPosition({-10, -10});
        fill = &e.scene().createObject("Fill", &parent->object()).addComponent<RectTransform>();
        // Leaves a margin of 5 on each side, so the size is always 10 less than the parent's.
        fill->stretch(5);
    });
    h.step();
    parent->setSizeDelta({1000, 600});
    h.step();
    // The parent's upper right corner is now at {500, 300}, and the child keeps its distance of 10
    // from both edges.
    EXPECT_EQ(corner->transform().localPosition().xy(), (Vec2{490, 290}));
    EXPECT_EQ(fill->size(), (Vec2{990, 590}));
    Quad q = fill->worldCorners();
    EXPECT_EQ(q[0].xy(), uitest::screen({-495, -295}));
    EXPECT_EQ(q[2].xy(), uitest::screen({495, 295}));
}

TEST(RectLayout, MovingTheTransformMovesTheRectangle) {
    Harness h(uitest::options());
    Handle<RectTransform> rt;
    h.build([&](Engine& e) {
        Canvas& canvas = uitest::canvas(e);
        rt = uitest::rect(e, "Pump", canvas.object(), {0, 0}, {100, 100})
                 .getComponent<RectTransform>();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setAnchoredPosition({50, 60});
    });
    h.step();
    Vec3 world = rt->transform().position();
    rt->transform().setPosition(world + Vec3{25, -5, 0});
    // Read before any step: the move by {25, -5} shows in the anchored position at once, 50 + 25
    // and 60 - 5.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{75, 55}));
    h.step();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{75, 55})) << "the layout pass keeps the move";
    rt->setAnchoredPosition({0, 0});
    EXPECT_EQ(rt->transform().position().xy(), (Vec2{0, 0})) << "the anchor is the frame's corner";
}

TEST(RectLayout, ScalerFitsTheReferenceResolution) {
    struct Case {
        int w, h;
        // The match value runs from 0, where only the width counts, to 1, where only the height
        // does.
        float match, expected;
    };
    // The reference is 1920x1080. At 3840x1080 the width ratio is 2 and the height ratio 1, so the
    // match value picks one of them. Halfway is the geometric mean, not the average: 2048x1536 has
    // ratios 1.0667 and 1.4222, and the root of their product is 1.2317.
    const Case cases[] = {{1920, 1080, 0.5f, 1},
                          {960, 540, 0.5f, 0.5f},
                          {3840, 1080, 0, 2},
                          {3840, 1080, 1, 1},
                          {2048, 1536, 0.5f, 1.2316806f}};
    for (const Case& c : cases) {
        Harness h(uitest::options(false, c.w, c.h));
        Handle<Canvas> canvas;
        Handle<RectTransform> button;
        h.build([&](Engine& e) {
            canvas = &uitest::canvas(e);
            canvas->object().addComponent<CanvasScaler>().matchWidthOrHeight = c.match;
            button = uitest::rect(e, "btn", canvas->object(), {0, 0}, {100, 100})
                         .getComponent<RectTransform>();
            // Anchor and pivot both at the lower right, so that corner must meet the frame's
            // corner at any scale.
            button->setAnchors({1, 0}, {1, 0});
            button->setPivot({1, 0});
            button->setAnchoredPosition({0, 0});
        });
        h.step();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h;
        Quad q = button->worldCorners();
        EXPECT_NEAR(q[1].x, float(c.w), 0.01f) << "anchored to the frame's right edge";
        EXPECT_NEAR(q[1].y, 0, 0.01f);
        // Corners 1 and 2 are the lower and upper right, so this is the height on screen: 100
        // units become 50 pixels at a scale of 0.5.
        EXPECT_NEAR(q[2].y - q[1].y, 100 * c.expected, 0.01f);
    }
}

TEST(RectLayout, CornersPlacedByOffsets) {
    // As a card is placed in its grid cell: corners relative to the parent's centre.
    Harness h(uitest::options());
    Handle<RectTransform> card;
    h.build([&](Engine& e) {
        Canvas& canvas = uitest::canvas(e);
        Object& grid = uitest::rect(e, "Grid", canvas.object(), {0, 0}, {400, 200});
        card = &e.scene().createObject("GridCell-0", &grid).addComponent<RectTransform>();
        // An uneven pivot on purpose: the offsets alone fix the corners, so it must not shift
        // them.
        card->setPivot({0.3f, 0.8f});
        card->setOffsetMin({-190, 40});
        card->setOffsetMax({-100, 90});
    });
    h.step();
    Quad q = card->worldCorners();
    EXPECT_EQ(q[0].xy(), uitest::screen({-190, 40}));
    EXPECT_EQ(q[2].xy(), uitest::screen({-100, 90}));
    // The size follows from the two offsets, -100 + 190 = 90 across and 90 - 40 = 50 up, and is
    // never set directly.
    EXPECT_EQ(card->size(), (Vec2{90, 50}));
}

}  // namespace
