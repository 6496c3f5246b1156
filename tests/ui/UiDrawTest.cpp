// How canvases draw: masks clip children, groups fade whole subtrees, a
// world canvas sits in the world under the camera, sliced images keep their
// corners.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Canvas units match pixels here, with the canvas centre at pixel (160, 90) and y running up, so a
// position in a test converts by adding (160, 90). The builder is only used inside the
// constructor, which then draws one frame.
struct DrawScene {
    Harness h{uitest::options(true, 320, 180)};
    DrawScene(const std::function<void(Engine&, Canvas&)>& build) {
        h.build([&](Engine& e) {
            uitest::camera(e).getComponent<Camera>()->backgroundColor = Color::black();
            build(e, uitest::canvas(e));
        });
        h.step();
    }
    // Reads the frame already drawn and does not step, so a change made after construction needs a
    // step before it shows here.
    Color at(int x, int y) { return h.engine().subsystem<Renderer>()->capture().at(x, y); }
};

TEST(UiDraw, MaskClipsChildrenToItsRectangle) {
    DrawScene s([](Engine& e, Canvas& c) {
        Image& m =
            uitest::image(e, "NozzleMask", c.object(), {0, 0}, {100, 60}, Color::rgb(0, 0, 255));
        m.object().addComponent<Mask>();
        // The child covers x 170..270 and the mask 110..210. Pixel 200 is in both, while 215 is in
        // the child alone and must stay black.
        uitest::image(e, "Nozzle", m.object(), {60, 0}, {100, 20}, Color::rgb(255, 0, 0));
    });
    EXPECT_GT(s.at(200, 90).r, 0.9f) << "inside the mask";
    EXPECT_LT(s.at(215, 90).r, 0.1f) << "cut off at the mask's right edge (210)";
    // Row 110 is inside the mask, which covers y 60..120, but above the child, which covers
    // 80..100.
    EXPECT_GT(s.at(160, 110).b, 0.9f) << "the mask's own image shows";
}

TEST(UiDraw, HiddenMaskGraphicStillClips) {
    DrawScene s([](Engine& e, Canvas& c) {
        Image& m = uitest::image(e, "Mask", c.object(), {0, 0}, {100, 60}, Color::rgb(0, 0, 255));
        m.object().addComponent<Mask>().showMaskGraphic = false;
        uitest::image(e, "Dirt", m.object(), {0, 0}, {300, 20}, Color::rgb(255, 0, 0));
    });
    EXPECT_GT(s.at(160, 90).r, 0.9f);
    // This point is inside the mask's rectangle but off the child, so blue here would mean the
    // hidden graphic was still drawn.
    EXPECT_LT(s.at(160, 110).b, 0.1f);
    // The child reaches x = 310, but the mask ends at 210 even though its own picture is not
    // drawn.
    EXPECT_LT(s.at(250, 90).r, 0.1f);
}

TEST(UiDraw, GroupAlphaFadesTheWholeSubtree) {
    DrawScene s([](Engine& e, Canvas& c) {
        Image& panel =
            uitest::image(e, "Panel", c.object(), {0, 0}, {200, 100}, Color::rgb(255, 0, 0));
        panel.object().addComponent<CanvasGroup>().alpha = 0.5f;
        uitest::image(e, "Child", panel.object(), {60, 0}, {40, 40}, Color::rgb(0, 255, 0));
    });
    // The panel covers x 60..260 and the child only 200..240, so this pixel is full red at half
    // alpha over black.
    EXPECT_NEAR(s.at(120, 90).r, 0.5f, 0.02f);
    // Each picture is faded by itself: the panel leaves red at 0.5, then the child adds 0.5 green
    // and keeps half of that red, 0.25. Fading the group as one flat picture would leave no red
    // here.
    Color child = s.at(220, 90);
    EXPECT_NEAR(child.g, 0.5f, 0.02f);
    EXPECT_NEAR(child.r, 0.25f, 0.02f) << "half green over the half-red panel";
}

TEST(UiDraw, WorldCanvasIsPlacedInTheWorld) {
    DrawScene s([](Engine& e, Canvas&) {
        Canvas& w = uitest::canvas(e, "CAR");
        w.renderMode = CanvasMode::World;
        w.object().transform().setLocalPosition({3, 2, 0});
        // At 0.01 world units per canvas unit, the 100x100 image becomes one world unit, or 18
        // pixels, across.
        w.object().transform().setLocalScale({0.01f, 0.01f, 1});
        uitest::image(e, "Dirt1", w.object(), {0, 0}, {100, 100}, Color::rgb(0, 255, 0));
    });
    // 18 pixels per unit: (3, 2) is at (214, 126); the image is one unit across.
    EXPECT_GT(s.at(214, 126).g, 0.9f);
    // The image covers about x 205..223 and y 117..135, so this point is just inside its lower
    // left corner and the next one is just past its right edge.
    EXPECT_GT(s.at(206, 118).g, 0.9f);
    EXPECT_LT(s.at(226, 126).g, 0.1f);
}

TEST(UiDraw, SlicedImageKeepsItsCorners) {
    DrawScene s([](Engine& e, Canvas& c) {
        // The quadrant picture, 64 px with 32 px borders, stretched to 300x120 at 1 unit per 2 px.
        auto sprite = Sprite::load(e, "art/demo/quadrants",
                                   {.pixelsPerUnit = 200,
                                    .borderLeft = 32,
                                    .borderBottom = 32,
                                    .borderRight = 32,
                                    .borderTop = 32});
        Image& img =
            uitest::rect(e, "Panel", c.object(), {0, 0}, {300, 120}).addComponent<Image>(sprite);
        img.type = ImageType::Sliced;
    });
    // Borders are 32 * 100 / 200 = 16 canvas units: red stays a 16-unit corner at the top left.
    EXPECT_GT(s.at(12, 148).r, 0.9f);
    // The panel covers x 10..310 and y 30..150. The top right corner is therefore x 294..310 and y
    // 134..150, and the bottom left one checked next is x 10..26 and y 30..46.
    EXPECT_GT(s.at(300, 148).g, 0.9f);
    EXPECT_GT(s.at(12, 34).b, 0.9f);
}

TEST(UiDraw, ImageShapedMaskCutsChildrenToItsAlpha) {
    // The same picture is used both ways: shaped, the mask cuts to the picture's alpha; otherwise
    // it cuts to the plain rectangle. Only the clear quarter should tell the two apart.
    for (bool shaped : {true, false}) {
        DrawScene s([shaped](Engine& e, Canvas& c) {
            // The quadrant picture: its bottom-right quarter is clear.
            auto sprite = Sprite::load(e, "art/demo/quadrants");
            Image& m = uitest::rect(e, "MaskWater", c.object(), {0, 0}, {100, 100})
                           .addComponent<Image>(sprite);
            auto& mask = m.object().addComponent<Mask>();
            mask.shapeFromImage = shaped;
            mask.showMaskGraphic = false;
            // The water is larger than the mask on every side, so the mask alone decides where
            // yellow shows.
            uitest::image(e, "Water", m.object(), {0, 0}, {300, 300}, Color::rgb(255, 255, 0));
        });
        // Quarters of the 100x100 mask centred at (160, 90).
        EXPECT_GT(s.at(135, 115).r, 0.9f) << shaped;  // top left
        EXPECT_GT(s.at(185, 115).r, 0.9f) << shaped;  // top right
        EXPECT_GT(s.at(135, 65).r, 0.9f) << shaped;   // bottom left
        // Shaped, this pixel stays black; unshaped, the water shows through and red is full.
        EXPECT_EQ(s.at(185, 65).r > 0.5f, !shaped) << "the clear quarter cuts the water away";
        EXPECT_LT(s.at(240, 90).r, 0.1f) << "outside the mask either way";
    }
}

TEST(UiDraw, ShapedMaskInsideAShapedMaskCutsToBothAndEndsWithThem) {
    DrawScene s([](Engine& e, Canvas& c) {
        // The quadrant picture: its bottom-right quarter is clear.
        auto sprite = Sprite::load(e, "art/demo/quadrants");
        // Returns the mask's object so that the next mask or picture can be made its child.
        auto shaped = [&](const char* name, Object& parent, Vec2 at) -> Object& {
            Image& m = uitest::rect(e, name, parent, at, {100, 100}).addComponent<Image>(sprite);
            auto& mask = m.object().addComponent<Mask>();
            mask.shapeFromImage = true;
            mask.showMaskGraphic = false;
            return m.object();
        };
        Object& outer = shaped("Mask", c.object(), {0, 0});
        Object& inner = shaped("WheelMask", outer, {50, 0});
        uitest::image(e, "Mud", inner, {0, 0}, {300, 300}, Color::rgb(255, 255, 0));
        // Drawn after both masks, over where they were: not cut.
        uitest::image(e, "Tool", c.object(), {-25, 25}, {10, 10}, Color::rgb(0, 255, 0));
    });
    ASSERT_NE(s.h.engine().subsystem<Renderer>()->stencilMask(), nullptr)
        << "headless OpenGL shapes masks in the stencil buffer, with no offscreen layer";
    // The outer mask spans x 110..210 and y 40..140, the inner one x 160..260.
    EXPECT_GT(s.at(185, 115).r, 0.9f) << "inside both";
    // Opaque in the outer mask's top left quarter, but left of the inner mask, which starts at x =
    // 160.
    EXPECT_LT(s.at(125, 115).r, 0.1f) << "inside the outer one only";
    EXPECT_LT(s.at(235, 115).r, 0.1f) << "inside the inner one only";
    // This is the inner mask's bottom left quarter, which is opaque, so only the outer mask can
    // have cut the pixel.
    EXPECT_LT(s.at(185, 65).r, 0.1f) << "in the outer one's clear quarter";
    // The tool is centred at (160 - 25, 90 + 25) = (135, 115), left of the inner mask, so it would
    // be cut if that mask were still in force.
    EXPECT_GT(s.at(135, 115).g, 0.9f) << "a picture after the masks shows whole";
}

}  // namespace
