/*
 * Draws a string as one textured quad, using a picture of the text made at its size on screen.
 * drawGraphic measures the scale, gathers what shapes the picture into a key, and calls rebuild
 * when that key differs enough from the cached one. The picture becomes a texture at once or,
 * before the window exists, arrives later through a future. It is then placed by alignment, in
 * canvas units.
 */
#include "platform/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <future>
#include <memory>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Covers the lines within the picture; the vertical part of the anchor is applied in drawGraphic.
int wrapAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

// Red goes in the top byte and alpha in the lowest, so opaque red packs to 0xFF0000FF.
uint32_t packColor(Color c) {
    auto b = [](float v) { return uint32_t(std::lround(clamp01(v) * 255)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

}  // namespace

// True means the picture is made or on its way. On false the caller keeps its old key.
bool Text::rebuild(RenderContext& ctx, const Key& key) {
    Renderer& r = ctx.renderer();
    TextLook look{.text = key.text,
                  .font = key.font,
                  .pixelSize = key.pixelSize,
                  .wrapPixels = key.wrapPixels,
                  .wrapAlign = wrapAlign(key.alignment),
                  .outlinePixels = key.outlinePixels,
                  .outlineRgba = key.outlineRgba};
    if (key.outlinePixels > 0) {
        // The outline is baked in its own colour, so the fill is baked too.
        look.fill[0] = uint8_t(clamp01(color.r) * 255);
        look.fill[1] = uint8_t(clamp01(color.g) * 255);
        look.fill[2] = uint8_t(clamp01(color.b) * 255);
    }
    if (r.windowToCome()) {
        // Nothing is shown before the window: the picture is made on the
        // renderer's text thread while it opens, and taken when first drawn.
        auto job = std::make_shared<std::packaged_task<TextPicture()>>(
            [&r, look = std::move(look)] { return makeTextPicture(r, look); });
        coming_ = job->get_future().share();
        r.makeTextMeanwhile([job] { (*job)(); });
        texture_.reset();
        ++renderCount_;
        return true;
    }
    // Drops a picture still on its way, which would otherwise replace the newer one at the next
    // draw.
    coming_ = {};
    if (!takePicture(r, makeTextPicture(r, look))) return false;
    ++renderCount_;
    return true;
}

bool Text::takePicture(Renderer& r, const TextPicture& p) {
    if (p.empty()) return false;
    texture_ = r.makeTexture("text", p.width, p.height, p.rgba.data(), p.width * 4);
    return true;
}

void Text::drawGraphic(RenderContext& ctx, const GraphicDrawState& state) {
    if (text.empty() || fontSize <= 0) return;
    RectTransform& rt = rectTransform();
    Rect rect = rt.rect();
    const Mat4 m = transform().localToWorld();
    // Pixels per canvas unit where the text is shown, so glyphs are made at screen size.
    Vec2 o = ctx.toPixels(m.transformPoint({0, 0, 0}));
    Vec2 ux = ctx.toPixels(m.transformPoint({1, 0, 0}));
    Vec2 uy = ctx.toPixels(m.transformPoint({0, 1, 0}));
    // Lengths ignore rotation, and the larger axis wins under an uneven scale. At 2 pixels per
    // unit, font size 24 gives 48 pixels.
    float scale = std::max((ux - o).length(), (uy - o).length());
    if (scale <= 1e-4f) return;

    Key key;
    key.text = text;
    key.font = font;
    key.pixelSize = std::clamp(int(std::lround(fontSize * scale)), 4, 512);
    // 0 stands for no wrapping, so a very narrow rectangle is held at 1.
    key.wrapPixels = wrap ? std::max(1, int(std::lround(rect.w * scale))) : 0;
    key.outlinePixels = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;
    key.alignment = alignment;
    // Without an outline the fill colour stays out of the key, so changing it needs no new
    // picture.
    if (key.outlinePixels > 0) {
        key.outlineRgba = packColor(outlineColor);
        key.fillRgba = packColor(color);
    }

    bool need = !texture_ && !coming_.valid();
    if (!need && !(key == cached_)) {
        // Borrows the cached sizes so that the comparison sees just the other fields.
        Key sameSize = key;
        sameSize.pixelSize = cached_.pixelSize;
        sameSize.wrapPixels = cached_.wrapPixels;
        sameSize.outlinePixels = cached_.outlinePixels;
        if (!(sameSize == cached_)) {
            need = true;  // new words, font or look: make it now
        } else {
            // Only the size changed: a big jump at once, a small one once it holds still.
            float ratio = float(key.pixelSize) / float(std::max(1, cached_.pixelSize));
            // Going from 40 to 60 pixels rebuilds now. From 40 to 44 waits until two draws in a
            // row ask for the same key; meanwhile the old picture is drawn scaled.
            need = std::abs(ratio - 1) > 0.25f || key == pending_;
        }
    }
    pending_ = key;
    if (need) {
        if (!rebuild(ctx, key)) return;
        cached_ = key;
        // Taken from the rounded and clamped size, not from scale, so dividing the texture's size
        // by it gives canvas units: 300 pixels at 48 / 24 make 150 units.
        cachedScale_ = float(key.pixelSize) / fontSize;
    }
    if (coming_.valid()) {
        Renderer& r = ctx.renderer();
        if (r.windowToCome()) return;  // laid out once its picture is in
        // get() waits if the text thread is not done yet.
        const bool made = takePicture(r, coming_.get());
        coming_ = {};
        if (!made) return;
    }
    if (!texture_ || !ctx.ready(texture_.get())) return;

    float tw = float(texture_->width()) / cachedScale_,
          th = float(texture_->height()) / cachedScale_;
    renderedSize_ = {tw, th};
    // Relies on TextAnchor running left, centre, right within upper, middle, lower: 5 is column 2,
    // row 1, the middle right.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float x = col == 0 ? rect.x : col == 1 ? rect.center().x - tw * 0.5f : rect.xMax() - tw;
    float y = row == 0 ? rect.yMax() - th : row == 1 ? rect.center().y - th * 0.5f : rect.y;
    Quad q{m.transformPoint({x, y, 0}), m.transformPoint({x + tw, y, 0}),
           m.transformPoint({x + tw, y + th, 0}), m.transformPoint({x, y + th, 0})};
    if (ctx.space() == DrawSpace::Screen) {
        // Whole pixels keep glyph edges sharp.
        Vec3 tl = q[3];
        float dx = std::round(tl.x) - tl.x, dy = std::round(tl.y) - tl.y;
        // One shift for all corners, so the quad keeps its size and shape.
        for (Vec3& p : q) p += Vec3{dx, dy, 0};
    }
    Color c = drawColor(state);
    // The colours are already in the picture, so white leaves them unchanged and alpha alone still
    // applies.
    if (key.outlinePixels > 0) c = Color{1, 1, 1, c.a};
    ctx.drawQuad(texture_.get(), q, {0, 0, 1, 1}, c);
}

}  // namespace engine
