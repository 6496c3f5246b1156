// Sprites load once by asset name and keep their true size, with or without
// a renderer; the sprite renderer draws them placed, tinted and flipped.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/testing/VirtualDisplay.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;
using engine::testing::Harness;
using rendertest::near;

namespace {

TEST(Sprite, WithoutARendererKnowsItsSizeButHasNoTexture) {
    Harness h;
    auto s = Sprite::load(h.engine(), "art/demo/star", {.pivot = {0.5f, 0}, .pixelsPerUnit = 128});
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(s->texture->width(), 256);
    EXPECT_EQ(s->rect, (Rect{0, 0, 256, 256}));
    EXPECT_EQ(s->size(), (Vec2{2, 2}));
    EXPECT_EQ(s->bounds(), (Rect{-1, 0, 2, 2}));
    EXPECT_FALSE(s->drawable());
}

TEST(Sprite, LoadedOnceAndShared) {
    Harness h(rendertest::options());
    auto a = Sprite::load(h.engine(), "art/demo/star");
    auto b = Sprite::load(h.engine(), "art/demo/star");
    auto c = Sprite::load(h.engine(), "art/demo/star", {.pixelsPerUnit = 50});
    ASSERT_TRUE(a->drawable());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->texture, c->texture) << "one texture for every sprite of the file";
    EXPECT_EQ(c->size(), (Vec2{256.f / 50, 256.f / 50}));
}

// Without a renderer a missing picture only keeps its place; drawn, it shows
// as a plain patch, so a child sees something is there instead of a hole.
TEST(Sprite, MissingFileLogsAndDrawsAPlainPatch) {
    {
        Harness h;
        auto s = Sprite::load(h.engine(), "art/none/such");
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->drawable());
        EXPECT_EQ(s->rect.w, 64);
        EXPECT_TRUE(h.log().contains("Missing sprite: art/none/such"));
    }
    Harness h(rendertest::options());
    h.build([&](Engine& e) {
        rendertest::camera(e, Color::black());
        Object& o = e.scene().createObject("Missing");
        o.transform().setLocalScale({4, 4, 1});
        o.addComponent<SpriteRenderer>(Sprite::load(e, "art/none/such", {.pixelsPerUnit = 64}));
    });
    h.step();
    EXPECT_TRUE(h.log().contains("Missing sprite: art/none/such"));
    const Color mid = rendertest::renderer(h).capture().at(160, 90);
    EXPECT_TRUE(near(mid, Color::rgb(214, 214, 226))) << "a plain patch where the picture goes";
    EXPECT_TRUE(near(rendertest::renderer(h).capture().at(160 - 50, 90), Color::black()))
        << "no bigger than the picture would be";
}

// A file under a picture's name that is not WebP: a PNG (as the game's own
// screenshots are) is drawn all the same; one that does not decode is logged
// and drawn as a plain patch.
TEST(Sprite, APngUnderAPicturesNameIsDrawnAndABrokenOneIsAPlainPatch) {
    engine::testing::TempDir assets;
    std::filesystem::create_directories(assets.path() / "art/t");
    PixelImage orange;
    orange.width = orange.height = 8;
    orange.rgba.assign(8 * 8 * 4, 255);
    for (size_t i = 0; i < orange.rgba.size(); i += 4) {
        orange.rgba[i + 1] = 140;
        orange.rgba[i + 2] = 0;
    }
    const auto png = assets.path() / "art/t/png.webp";
    ASSERT_TRUE(orange.savePng(png));
    // Its header says 8x8; the rest is cut off.
    std::filesystem::copy_file(png, assets.path() / "art/t/cut.webp");
    std::filesystem::resize_file(assets.path() / "art/t/cut.webp", 40);
    engine::testing::ScopedEnv dir("CARWASH_ASSET_DIR", assets.path().c_str());

    struct Case {
        const char* name;
        Color shown;
        bool logged;
    };
    for (const Case& c : {Case{"art/t/png", Color::rgb(255, 140, 0), false},
                          Case{"art/t/cut", Color::rgb(214, 214, 226), true}}) {
        SCOPED_TRACE(c.name);
        Harness h(rendertest::options());
        h.build([&](Engine& e) {
            rendertest::camera(e, Color::black());
            Object& o = e.scene().createObject("Picture");
            o.addComponent<SpriteRenderer>(Sprite::load(e, c.name, {.pixelsPerUnit = 4}));
        });
        h.step();
        EXPECT_TRUE(near(rendertest::renderer(h).capture().at(160, 90), c.shown));
        EXPECT_EQ(h.log().contains(std::string("Missing sprite: ") + c.name +
                                   " (neither a WebP nor a readable PNG)"),
                  c.logged);
    }
}

// The quadrant picture (64 px, 18 px per unit here at ppu 64: 18x18 pixels on screen):
// red top-left, green top-right, blue bottom-left, clear bottom-right.
struct QuadrantScene {
    Harness h{rendertest::options()};
    Handle<SpriteRenderer> sr;
    explicit QuadrantScene(float scale = 4) {
        h.build([&](Engine& e) {
            rendertest::camera(e, Color::black());
            Object& o = e.scene().createObject("Quad");
            o.transform().setLocalScale({scale, scale, 1});
            sr = &o.addComponent<SpriteRenderer>(
                Sprite::load(e, "art/demo/quadrants", {.pixelsPerUnit = 64}));
        });
    }
    Color at(int dx, int dy) {
        h.step();
        return rendertest::renderer(h).capture().at(160 + dx, 90 + dy);
    }
};

TEST(SpriteRenderer, DrawsTheImageTheRightWayUp) {
    QuadrantScene s;  // 4 units wide: 72 pixels, 36 per quarter
    EXPECT_TRUE(near(s.at(-18, 18), Color::rgb(255, 0, 0)));
    EXPECT_TRUE(near(s.at(18, 18), Color::rgb(0, 255, 0)));
    EXPECT_TRUE(near(s.at(-18, -18), Color::rgb(0, 0, 255)));
    EXPECT_TRUE(near(s.at(18, -18), Color::black())) << "transparent parts show what is behind";
    EXPECT_TRUE(near(s.at(-50, 0), Color::black())) << "nothing outside the sprite";
}

TEST(SpriteRenderer, FlipsTintsAndTurns) {
    {
        QuadrantScene s;
        s.sr->flipX = true;
        EXPECT_TRUE(near(s.at(-18, 18), Color::rgb(0, 255, 0)));
        s.sr->flipY = true;
        EXPECT_TRUE(near(s.at(18, 18), Color::rgb(0, 0, 255)));
    }
    {
        QuadrantScene s;
        s.sr->color = Color{1, 1, 1, 0.5f};
        EXPECT_TRUE(near(s.at(-18, 18), Color::rgb(128, 0, 0), 4.f / 255.f));
        s.sr->color = Color::rgb(0, 255, 255);
        EXPECT_TRUE(near(s.at(18, 18), Color::rgb(0, 255, 0)));
        EXPECT_TRUE(near(s.at(-18, 18), Color::black())) << "red tinted cyan is black";
    }
    {
        QuadrantScene s;
        s.sr->transform().setLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
        EXPECT_TRUE(near(s.at(-18, -18), Color::rgb(255, 0, 0)));
        EXPECT_TRUE(near(s.at(18, -18), Color::rgb(0, 0, 255)));
    }
}

TEST(SpriteRenderer, EdgesAreSmoothNotJagged) {
    QuadrantScene s(4.3f);  // scaled by a fraction: filtering mixes red and green at the seam
    s.h.step();
    PixelImage img = rendertest::renderer(s.h).capture();
    bool mixed = false;
    for (int dx = -4; dx <= 4; ++dx) {
        Color c = img.at(160 + dx, 108);
        mixed = mixed || (c.r > 0.05f && c.g > 0.05f);
    }
    EXPECT_TRUE(mixed);
}

}  // namespace
