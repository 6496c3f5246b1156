// Texts draw anti-aliased glyphs in their rectangle and are made again only
// when what they show changes.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// A 300x100 text centred in a 320x180 frame. The background is black, so any light in a captured
// pixel comes from the text.
struct TextScene {
    Harness h{uitest::options(true, 320, 180)};
    Handle<Text> text;
    TextScene() {
        h.build([this](Engine& e) {
            uitest::camera(e).getComponent<Camera>()->backgroundColor = Color::black();
            Canvas& c = uitest::canvas(e);
            Object& o = uitest::rect(e, "Score", c.object(), {0, 0}, {300, 100});
            text = &o.addComponent<Text>("888");
            text->fontSize = 60;
        });
        h.step();
    }
    // Steps before capturing, so that changes made to the text since the last frame are in the
    // picture.
    PixelImage frame() {
        h.step();
        return h.engine().subsystem<Renderer>()->capture();
    }
};

TEST(Text, DrawsSmoothGlyphsInsideItsRectangle) {
    TextScene s;
    PixelImage p = s.frame();
    int lit = 0, partial = 0, outside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            float v = p.at(x, y).r;
            // The frame's centre is (160, 90), so the rectangle covers x 160 - 150 = 10 up to 310
            // and y 90 - 50 = 40 up to 140.
            bool inRect = x >= 10 && x < 310 && y >= 40 && y < 140;
            if (v > 0.9f) ++lit;
            // Values between black and full white are the soft edges; hard-edged glyphs would
            // leave this count near zero.
            if (v > 0.1f && v < 0.9f) ++partial;
            if (v > 0.1f && !inRect) ++outside;
        }
    EXPECT_GT(lit, 200);
    EXPECT_GT(partial, 50) << "edges are anti-aliased";
    EXPECT_EQ(outside, 0);
    EXPECT_GT(s.text->renderedSize().x, 60);
    EXPECT_LT(s.text->renderedSize().x, 300);
}

TEST(Text, CachedUntilWhatItShowsChanges) {
    TextScene s;
    // The one rendering happened in the constructor's step; the frames that follow reuse it.
    EXPECT_EQ(s.text->renderCount(), 1);
    s.h.step(5);
    EXPECT_EQ(s.text->renderCount(), 1);
    s.text->color = Color::rgb(255, 0, 0);
    s.h.step(2);
    EXPECT_EQ(s.text->renderCount(), 1) << "a colour only tints";
    s.text->text = "Time : 42";
    s.h.step(2);
    EXPECT_EQ(s.text->renderCount(), 2);
    // Two frames pass after each change but the count rises by one, so a change costs a single
    // rendering.
    s.text->fontSize = 30;
    s.h.step(2);
    EXPECT_EQ(s.text->renderCount(), 3);
}

TEST(Text, ColourTintsAndAlignmentPlacesIt) {
    TextScene s;
    s.text->color = Color::rgb(255, 0, 0);
    s.text->alignment = TextAnchor::MiddleLeft;
    PixelImage p = s.frame();
    int left = 0, right = 0, green = 0;
    for (int y = 40; y < 140; ++y)
        for (int x = 10; x < 310; ++x) {
            Color c = p.at(x, y);
            // The frame's middle, x = 160, splits the counts; left-aligned digits must end before
            // it.
            if (c.r > 0.5f) ++(x < 160 ? left : right);
            // White glyphs would light green as well as red, so any green means the tint was not
            // applied.
            if (c.g > 0.1f) ++green;
        }
    EXPECT_GT(left, 100);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(green, 0);
}

TEST(Text, WithoutARendererIsHarmless) {
    // The default options add an event system but no renderer, so nothing can be rendered and the
    // count must stay 0.
    Harness h(uitest::options());
    Handle<Text> t;
    h.build([&](Engine& e) {
        Canvas& c = uitest::canvas(e);
        t = &uitest::rect(e, "Label", c.object(), {0, 0}, {100, 40}).addComponent<Text>("Hi");
    });
    h.step(3);
    EXPECT_EQ(t->renderCount(), 0);
}

}  // namespace
