// Pictures the renderer draws in part or without blending (opaque ones, big
// mostly clear ones) look exactly as when drawn whole and blended.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// One solid RGBA rectangle in texture pixels. It must lie inside the picture, because the loops
// that paint it do not clip, and where blocks overlap the later one replaces the earlier, alpha
// included.
struct Block {
    int x, y, w, h;
    uint8_t r, g, b, a;
};

// A w x h picture, clear but for the blocks.
std::shared_ptr<Texture> picture(Renderer& r, int w, int h, const std::vector<Block>& blocks,
                                 uint8_t fill = 0) {
    std::vector<uint8_t> px(size_t(w) * h * 4, 0);
    // Only alpha takes the fill, so the ground is clear black at 0 and solid black at 255.
    for (size_t i = 0; i < px.size(); i += 4) px[i + 3] = fill;
    for (const Block& b : blocks)
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) {
                // Rows are packed with 4 bytes a pixel: in an 800 wide picture, x 10 and y 20
                // start at byte (20 * 800 + 10) * 4 = 64040.
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                p[0] = b.r, p[1] = b.g, p[2] = b.b, p[3] = b.a;
            }
    return r.makeTexture("test picture", w, h, px.data(), w * 4);
}

// The frame with the picture turned, scaled and flipped over a striped background.
PixelImage drawn(Harness& h, const std::shared_ptr<Texture>& tex) {
    h.build([&](Engine& e) {
        rendertest::camera(e);
        // Stripes 2.4 units wide stand 3 apart, from -7.5 to 7.5, with background in the gaps. A
        // varied ground makes wrongly blended or skipped pixels show up in the comparison.
        for (int i = 0; i < 6; ++i)
            rendertest::square(e, "Stripe", {-7.5f + 3.f * float(i), 0, 0},
                               Color::rgb(uint8_t(40 * i), 200, uint8_t(255 - 40 * i)), -1)
                .half = 1.2f;
        Object& o = e.scene().createObject("Picture");
        o.transform().setLocalScale({0.7f, 0.55f, 1});
        o.transform().setLocalEulerAngles({0, 0, 12});
        auto& sr = o.addComponent<SpriteRenderer>(
            Sprite::create(tex, {0, 0, float(tex->width()), float(tex->height())}));
        sr.flipX = true;
        // The tint's alpha stays 1, so an opaque picture is still opaque once tinted.
        sr.color = Color{1, 0.9f, 0.8f, 1};
    });
    h.step();
    return h.engine().subsystem<Renderer>()->capture();
}

void expectSameFrame(const PixelImage& a, const PixelImage& b) {
    // The loop indexes both frames by the size of the first, so a mismatch has to stop here.
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int differing = 0;
    // This counts colour channels, not pixels. A difference of one step is let through as
    // rounding.
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 1) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(PictureCoverage, AMostlyClearPictureDrawnByItsPartsLooksAsDrawnWhole) {
    Harness h(rendertest::options());
    Renderer& r = *h.engine().subsystem<Renderer>();
    // Two blocks in opposite corners, one half see-through, and soft edges.
    auto tex = picture(r, 800, 700,
                       {{10, 20, 150, 90, 255, 40, 40, 255},
                        {600, 500, 190, 180, 40, 255, 40, 128},
                        {300, 300, 3, 3, 255, 255, 255, 1}});
    ASSERT_FALSE(tex->opaque);
    ASSERT_FALSE(tex->visibleParts.empty()) << "the picture is big and mostly clear";
    float area = 0;
    for (const Rect& p : tex->visibleParts) area += p.w * p.h;
    // The blocks cover 13500 + 34200 + 9 = 47709 of 560000 pixels, about 9%. The limit of 112000
    // leaves room for parts that are larger than the blocks they enclose.
    EXPECT_LT(area, 0.2f * 800 * 700);
    const PixelImage parts = drawn(h, tex);
    // With no parts listed the same texture is drawn whole, so the two frames differ only in the
    // way of drawing. The first capture must be taken before this.
    tex->visibleParts.clear();
    expectSameFrame(parts, drawn(h, tex));
}

TEST(PictureCoverage, AnOpaquePictureDrawnWithoutBlendingLooksAsBlended) {
    Harness h(rendertest::options());
    Renderer& r = *h.engine().subsystem<Renderer>();
    auto tex = picture(r, 64, 64, {{0, 0, 32, 64, 250, 120, 10, 255}}, 255);
    ASSERT_TRUE(tex->opaque);
    EXPECT_TRUE(tex->visibleParts.empty());
    const PixelImage unblended = drawn(h, tex);
    // Only the flag changes. Each pixel has alpha 255, so blending should give back the picture's
    // own colours.
    tex->opaque = false;
    expectSameFrame(unblended, drawn(h, tex));
}

}  // namespace
