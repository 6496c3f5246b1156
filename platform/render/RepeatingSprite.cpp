/*
 * Tiles a sprite over a rectangle by cutting it into pieces that each lie within one repeat. Each
 * axis is cut on its own into spans, and crossing the two lists gives the pieces, in local units
 * with their part of the picture. Drawing rebuilds them on each call, so changes to size, offset
 * or tile show at the next draw.
 */
#include "platform/render/RepeatingSprite.h"
#include "platform/Object.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"

namespace engine {

namespace {

struct Span {
    float from, to;    // along the rectangle, world units from its start
    float tex0, tex1;  // the same stretch in the pattern, 0..1 of one repeat
};

// Cuts [0, length] where the pattern starts a new repeat.
std::vector<Span> spans(float length, float tile, float offset) {
    std::vector<Span> out;
    if (length <= 0 || tile <= 0) return out;
    // Floor also wraps negative offsets: -0.25 gives 0.75. With length 2.5, tile 1 and offset 0.25
    // the cuts fall at 0.75 and 1.75, and the last span shows 0 to 0.75.
    double phase = double(offset) - std::floor(double(offset));  // 0..1
    float at = 0;
    while (at < length) {
        const float left = float((1.0 - phase) * tile);  // world units to the next repeat
        // A tiny negative offset can round the phase up to 1, leaving nothing to the next repeat;
        // the minimum step still moves on.
        const float to = std::min(length, at + std::max(left, 1e-6f));
        const float tex1 = float(phase + (to - at) / tile);
        out.push_back({at, to, float(phase), std::min(1.f, tex1)});
        at = to;
        phase = 0;
    }
    return out;
}

}  // namespace

std::vector<RepeatingSprite::Piece> RepeatingSprite::pieces() const {
    std::vector<Piece> out;
    if (!sprite) return out;
    const Vec2 tile{tileSize.x > 0 ? tileSize.x : sprite->size().x,
                    tileSize.y > 0 ? tileSize.y : sprite->size().y};
    const Vec2 origin{-pivot.x * size.x, -pivot.y * size.y};
    const std::vector<Span> across = spans(size.x, tile.x, textureOffset.x);
    const std::vector<Span> up = spans(size.y, tile.y, textureOffset.y);
    out.reserve(across.size() * up.size());
    // A span showing 0 to 0.25 from the bottom becomes v 0.75 with height 0.25.
    for (const Span& v : up)
        for (const Span& u : across)
            // Up the rectangle is up the picture, which runs the other way in v.
            out.push_back({{origin.x + u.from, origin.y + v.from, u.to - u.from, v.to - v.from},
                           {u.tex0, 1 - v.tex1, u.tex1 - u.tex0, v.tex1 - v.tex0}});
    return out;
}

void RepeatingSprite::onEnable() {
    attachTo(engine(), &object());
    shown_.show(sprite);
}

void RepeatingSprite::onDisable() {
    detach();
    shown_.hide();
}

void RepeatingSprite::draw(RenderContext& ctx) {
    // Runs before the early return, so a sprite swapped for null is passed on too.
    shown_.follow(sprite);
    if (!sprite || !sprite->drawable()) return;
    const Mat4 m = transform().localToWorld();
    const Rect whole = sprite->uv();
    for (const Piece& p : pieces()) {
        const Rect& l = p.local;
        const Quad q{m.transformPoint({l.x, l.y, 0}), m.transformPoint({l.xMax(), l.y, 0}),
                     m.transformPoint({l.xMax(), l.yMax(), 0}),
                     m.transformPoint({l.x, l.yMax(), 0})};
        const Rect uv{whole.x + p.uv.x * whole.w, whole.y + p.uv.y * whole.h, p.uv.w * whole.w,
                      p.uv.h * whole.h};
        ctx.drawQuad(sprite->texture.get(), q, uv, color);
    }
}

}  // namespace engine
