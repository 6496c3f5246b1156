/*
 * Renders a string with SDL2_ttf and copies the pixels into a plain buffer that outlives the SDL
 * surfaces. With an outline the text is rendered twice, outlined and plain, and the plain picture
 * is blended over the other; otherwise it is rendered once in white. The font's settings are
 * shared state, so the renderer's font lock is held from the lookup until the picture is returned.
 */
#include "platform/ui/TextPicture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "platform/render/Renderer.h"

namespace engine {

namespace {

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
        // With wrap 300 and a widest line of 180, wrap becomes 0 and only '\n' breaks lines.
        if (widest <= wrap) wrap = 0;
    }
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, Uint32(std::max(0, wrap)));
    if (!s) return nullptr;
    // The caller owns the converted surface and must free it; blendOver() and the row copy rely on
    // its four bytes per pixel.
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
            // Straight alpha: each colour is weighted by its own alpha, then divided by the
            // combined one. White at about half alpha over opaque black gives oa 1 and a grey of
            // about 127. Where both are transparent, oa is 0 and the division is skipped.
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

TextPicture makeTextPicture(Renderer& r, const TextLook& look) {
    // The font's outline and alignment are set for this picture alone.
    std::lock_guard fonts(r.fontsInUse());
    TTF_Font* f = r.font(look.font, look.pixelSize);
    if (!f) return {};
    TTF_SetFontWrappedAlign(f, look.wrapAlign);
    SDL_Surface* surface = nullptr;
    if (look.outlinePixels > 0) {
        const uint32_t o = look.outlineRgba;
        // Red sits in the top byte: 0xFF000080 is red 255, green 0, blue 0, alpha 128.
        SDL_Color line{uint8_t(o >> 24), uint8_t(o >> 16), uint8_t(o >> 8), uint8_t(o)};
        TTF_SetFontOutline(f, look.outlinePixels);
        surface = renderLines(f, look.text, line, look.wrapPixels);
        // The fill pass below and later users of this font need it without an outline.
        TTF_SetFontOutline(f, 0);
        SDL_Color fill{look.fill[0], look.fill[1], look.fill[2], 255};
        SDL_Surface* inner = renderLines(f, look.text, fill, look.wrapPixels);
        // The outlined picture has a border of outlinePixels on each side, so with 3 the fill's
        // pixel (0, 0) goes to (3, 3).
        if (surface && inner) blendOver(surface, inner, look.outlinePixels, look.outlinePixels);
        if (inner) SDL_FreeSurface(inner);
    } else {
        surface = renderLines(f, look.text, SDL_Color{255, 255, 255, 255}, look.wrapPixels);
    }
    if (!surface) return {};
    TextPicture p;
    p.width = surface->w;
    p.height = surface->h;
    p.rgba.resize(size_t(p.width) * p.height * 4);
    // Copied row by row because a surface row may be padded to its pitch, while p.rgba has exactly
    // width * 4 bytes per row.
    for (int y = 0; y < p.height; ++y)
        std::copy_n(static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch,
                    size_t(p.width) * 4, p.rgba.data() + size_t(y) * p.width * 4);
    SDL_FreeSurface(surface);
    return p;
}

}  // namespace engine
