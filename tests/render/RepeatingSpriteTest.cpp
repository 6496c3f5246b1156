// A sprite repeated over a rectangle and shifted by a texture offset: the
// pieces it is cut into, and what a frame shows.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/RepeatingSprite.h"
#include "platform/render/Sprite.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using namespace engine;
using engine::testing::Harness;

// A 4 x 1 rectangle over a 1 x 1 tile, so a whole repeat is one unit.
RepeatingSprite& strip(Engine& e) {
    Object& o = e.scene().createObject("Strip");
    auto& r = o.addComponent<RepeatingSprite>();
    r.sprite = Sprite::load(e, "art/demo/quadrants", {.pixelsPerUnit = 64});
    r.size = {4, 1};
    return r;
}

struct OffsetCase {
    const char* name;
    float offset;
    float firstStart;  // where the pattern stands at the rectangle's left edge, 0..1
    int pieces;
};

class Offsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(Offsets, ThePatternStartsAtTheOffsetsFraction) {
    Harness h;
    RepeatingSprite* r = nullptr;
    h.build([&](Engine& e) { r = &strip(e); });
    r->textureOffset = {GetParam().offset, 0};
    const auto pieces = r->pieces();
    ASSERT_EQ(int(pieces.size()), GetParam().pieces);
    EXPECT_NEAR(pieces.front().uv.x, GetParam().firstStart, 1e-4f);
    // The pieces cover the rectangle without gaps, each within one repeat.
    float x = -2;
    for (const auto& p : pieces) {
        EXPECT_NEAR(p.local.x, x, 1e-4f);
        EXPECT_NEAR(p.local.w, p.uv.w, 1e-4f) << "one unit of rectangle is one repeat";
        EXPECT_GE(p.uv.x, 0);
        EXPECT_LE(p.uv.x + p.uv.w, 1 + 1e-4f);
        EXPECT_NEAR(p.uv.y, 0, 1e-6f);
        EXPECT_NEAR(p.uv.h, 1, 1e-6f);
        x += p.local.w;
    }
    EXPECT_NEAR(x, 2, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RepeatingSprite, Offsets,
                         ::testing::Values(OffsetCase{"still", 0, 0, 4},
                                           OffsetCase{"forward", 0.25f, 0.25f, 5},
                                           OffsetCase{"manyTurnsForward", 50.25f, 0.25f, 5},
                                           OffsetCase{"backward", -0.25f, 0.75f, 5},
                                           OffsetCase{"wholeTurnBack", -3, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RepeatingSprite, TileSizeAndTheVerticalOffsetCutUpTheOtherWay) {
    Harness h;
    RepeatingSprite* r = nullptr;
    h.build([&](Engine& e) { r = &strip(e); });
    r->size = {1, 1};
    r->tileSize = {2, 2};
    r->textureOffset = {0, 0.75f};
    const auto pieces = r->pieces();
    ASSERT_EQ(pieces.size(), 2u);
    // Bottom piece: the top quarter of the picture (0.75 .. 1 of the way up).
    EXPECT_NEAR(pieces[0].local.h, 0.5f, 1e-4f);
    EXPECT_NEAR(pieces[0].uv.y, 0, 1e-4f);
    EXPECT_NEAR(pieces[0].uv.h, 0.25f, 1e-4f);
    EXPECT_NEAR(pieces[0].uv.w, 0.5f, 1e-4f) << "half a repeat across";
    // Above it the picture starts again from its bottom.
    EXPECT_NEAR(pieces[1].uv.y, 0.75f, 1e-4f);
    EXPECT_NEAR(pieces[1].uv.h, 0.25f, 1e-4f);
}

TEST(RepeatingSprite, WithoutASpriteOrSizeDrawsNothing) {
    Harness h;
    RepeatingSprite* r = nullptr;
    h.build([&](Engine& e) { r = &strip(e); });
    r->size = {0, 1};
    EXPECT_TRUE(r->pieces().empty());
    r->size = {4, 1};
    r->sprite.reset();
    EXPECT_TRUE(r->pieces().empty());
}

// 18 pixels per unit: a 2-unit rectangle of 1-unit quadrant tiles, shifted
// half a repeat, shows the picture's right half first.
TEST(RepeatingSprite, AFrameShowsTheShiftedPattern) {
    Harness h(rendertest::options());
    RepeatingSprite* r = nullptr;
    h.build([&](Engine& e) {
        rendertest::camera(e, Color::black());
        r = &strip(e);
        r->size = {2, 1};
    });
    auto at = [&](int dx, int dy) {
        h.step();
        return rendertest::renderer(h).capture().at(160 + dx, 90 + dy);
    };
    // Left tile, top-left quarter: red; its top-right quarter: green.
    EXPECT_TRUE(rendertest::near(at(-13, 4), Color::rgb(255, 0, 0)));
    EXPECT_TRUE(rendertest::near(at(-5, 4), Color::rgb(0, 255, 0)));
    r->textureOffset = {0.5f, 0};
    EXPECT_TRUE(rendertest::near(at(-13, 4), Color::rgb(0, 255, 0)));
    EXPECT_TRUE(rendertest::near(at(-5, 4), Color::rgb(255, 0, 0))) << "the next repeat begins";
    EXPECT_TRUE(rendertest::near(at(-13, -4), Color::black())) << "clear bottom-right quarter";
    EXPECT_TRUE(rendertest::near(at(-5, -4), Color::rgb(0, 0, 255)));
    EXPECT_TRUE(rendertest::near(at(-30, 0), Color::black())) << "nothing outside the rectangle";
}

}  // namespace
