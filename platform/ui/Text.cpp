#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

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

uint32_t packColor(Color c) {
    auto b = [](float v) { return uint32_t(std::lround(clamp01(v) * 255)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

SDL_Surface* renderLines(TTF_Font* f, const std::string& text, SDL_Color color, int wrap) {
    // Asked to wrap, SDL_ttf makes the picture as wide as the wrap width; when
    // every line fits anyway, render unwrapped so the picture hugs the text.
    if (wrap > 0) {
        int widest = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            std::string line =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            int w = 0, h = 0;
            if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
                widest = std::max(widest, w);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        if (widest <= wrap) wrap = 0;
    }
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, Uint32(std::max(0, wrap)));
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

// Draws src over dst (both straight-alpha RGBA) at an offset.
void blendOver(SDL_Surface* dst, const SDL_Surface* src, int ox, int oy) {
    for (int y = 0; y < src->h; ++y) {
        int dy = y + oy;
        if (dy < 0 || dy >= dst->h) continue;
        const uint8_t* s = static_cast<const uint8_t*>(src->pixels) + y * src->pitch;
        uint8_t* d = static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch;
        for (int x = 0; x < src->w; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dst->w) continue;
            const uint8_t* sp = s + x * 4;
            uint8_t* dp = d + dx * 4;
            float sa = sp[3] / 255.f, da = dp[3] / 255.f;
            float oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k) {
                float c = oa > 0 ? (sp[k] * sa + dp[k] * da * (1 - sa)) / oa : 0;
                dp[k] = uint8_t(std::clamp(c, 0.f, 255.f));
            }
            dp[3] = uint8_t(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
}

}  // namespace

bool Text::rebuild(RenderContext& ctx, const Key& key) {
    Renderer& r = ctx.renderer();
    TTF_Font* f = r.font(key.font, key.pixelSize);
    if (!f) return false;
    TTF_SetFontWrappedAlign(f, wrapAlign(key.alignment));
    SDL_Surface* surface = nullptr;
    if (key.outlinePixels > 0) {
        // The outline is baked in its own colour, so the fill is baked too.
        Color fc = color;
        SDL_Color fill{uint8_t(clamp01(fc.r) * 255), uint8_t(clamp01(fc.g) * 255),
                       uint8_t(clamp01(fc.b) * 255), 255};
        SDL_Color line{uint8_t(key.outlineRgba >> 24), uint8_t(key.outlineRgba >> 16),
                       uint8_t(key.outlineRgba >> 8), uint8_t(key.outlineRgba)};
        TTF_SetFontOutline(f, key.outlinePixels);
        surface = renderLines(f, key.text, line, key.wrapPixels);
        TTF_SetFontOutline(f, 0);
        SDL_Surface* inner = renderLines(f, key.text, fill, key.wrapPixels);
        if (surface && inner) blendOver(surface, inner, key.outlinePixels, key.outlinePixels);
        if (inner) SDL_FreeSurface(inner);
    } else {
        surface = renderLines(f, key.text, SDL_Color{255, 255, 255, 255}, key.wrapPixels);
    }
    if (!surface) return false;
    texture_ = r.makeTexture("text", surface->w, surface->h,
                             static_cast<const uint8_t*>(surface->pixels), surface->pitch);
    SDL_FreeSurface(surface);
    ++renderCount_;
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
    float scale = std::max((ux - o).length(), (uy - o).length());
    if (scale <= 1e-4f) return;

    Key key;
    key.text = text;
    key.font = font;
    key.pixelSize = std::clamp(int(std::lround(fontSize * scale)), 4, 512);
    key.wrapPixels = wrap ? std::max(1, int(std::lround(rect.w * scale))) : 0;
    key.outlinePixels = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * scale))) : 0;
    key.alignment = alignment;
    if (key.outlinePixels > 0) {
        key.outlineRgba = packColor(outlineColor);
        key.fillRgba = packColor(color);
    }

    bool need = !texture_;
    if (!need && !(key == cached_)) {
        Key sameSize = key;
        sameSize.pixelSize = cached_.pixelSize;
        sameSize.wrapPixels = cached_.wrapPixels;
        sameSize.outlinePixels = cached_.outlinePixels;
        if (!(sameSize == cached_)) {
            need = true;  // new words, font or look: make it now
        } else {
            // Only the size changed: a big jump at once, a small one once it holds still.
            float ratio = float(key.pixelSize) / float(std::max(1, cached_.pixelSize));
            need = std::abs(ratio - 1) > 0.25f || key == pending_;
        }
    }
    pending_ = key;
    if (need) {
        if (!rebuild(ctx, key)) return;
        cached_ = key;
        cachedScale_ = float(key.pixelSize) / fontSize;
    }
    if (!ctx.ready(texture_.get())) return;

    float tw = float(texture_->width()) / cachedScale_,
          th = float(texture_->height()) / cachedScale_;
    renderedSize_ = {tw, th};
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float x = col == 0 ? rect.x : col == 1 ? rect.center().x - tw * 0.5f : rect.xMax() - tw;
    float y = row == 0 ? rect.yMax() - th : row == 1 ? rect.center().y - th * 0.5f : rect.y;
    Quad q{m.transformPoint({x, y, 0}), m.transformPoint({x + tw, y, 0}),
           m.transformPoint({x + tw, y + th, 0}), m.transformPoint({x, y + th, 0})};
    if (ctx.space() == DrawSpace::Screen) {
        // Whole pixels keep glyph edges sharp.
        Vec3 tl = q[3];
        float dx = std::round(tl.x) - tl.x, dy = std::round(tl.y) - tl.y;
        for (Vec3& p : q) p += Vec3{dx, dy, 0};
    }
    Color c = drawColor(state);
    if (key.outlinePixels > 0) c = Color{1, 1, 1, c.a};
    ctx.drawQuad(texture_.get(), q, {0, 0, 1, 1}, c);
}

}  // namespace engine
