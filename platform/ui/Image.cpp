/*
 * Draws a sprite or plain colour into the rectangle by working in unit coordinates, 0 to 1 across
 * and up, and mapping each point to both a canvas position and a texture position. drawGraphic
 * fits the rectangle to the sprite's aspect if asked, then takes one path: nine quads, one whole
 * quad, one cropped quad, or a triangle fan from radialFill. The sprite in use is handed to shown_
 * on enable and again at each draw, and shown_ is hidden on disable.
 */
#include "platform/ui/Image.h"

#include <cmath>
#include <vector>

#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Where a ray from c at angle a (degrees) leaves the unit square.
Vec2 squareExit(Vec2 c, float a) {
    // The nearest edge in the ray's direction wins, and components close to zero are skipped to
    // avoid dividing by them. From (0.5, 0.5) at 0 degrees, t is 0.5 and the exit is (1, 0.5).
    float dx = std::cos(a * kDeg2Rad), dy = std::sin(a * kDeg2Rad);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.f, 1.f), std::clamp(c.y + dy * t, 0.f, 1.f)};
}

// The filled part of the unit square as triangles (unit coordinates).
std::vector<Vec2> radialFill(Vec2 c, float begin, float sweep) {
    std::vector<Vec2> tris;
    if (std::abs(sweep) < 1e-4f) return tris;
    float dir = sweep > 0 ? 1.f : -1.f;
    // Break the sweep at the corners so each piece runs along one edge.
    std::vector<float> angles{begin};
    // Without a break at each corner passed, a triangle would cut straight across it. From the
    // centre, begin -90 and sweep -180 pass corners 45 and 135 degrees along, giving angles -90,
    // -135, -225, -270 and three triangles. Corners at either end of the sweep are left out, since
    // those angles are in the list already.
    std::vector<float> corners;
    for (Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 d = k - c;
        if (d.sqrLength() < 1e-8f) continue;
        corners.push_back(std::atan2(d.y, d.x) * kRad2Deg);
    }
    std::vector<float> between;
    for (float ca : corners) {
        // The corner's angle measured from begin along the sweep direction.
        float rel = wrapAngle360((ca - begin) * dir);
        for (float r = rel; r < std::abs(sweep) - 1e-4f; r += 360.f)
            if (r > 1e-4f) between.push_back(r);
    }
    std::sort(between.begin(), between.end());
    for (float r : between) angles.push_back(begin + dir * r);
    angles.push_back(begin + sweep);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back(c);
        tris.push_back(squareExit(c, angles[i]));
        tris.push_back(squareExit(c, angles[i + 1]));
    }
    return tris;
}

}  // namespace

void Image::setNativeSize() {
    if (!sprite) return;
    // A sprite 64 pixels wide at 50 pixels per unit becomes 128 canvas units wide.
    float k = 100.f / sprite->pixelsPerUnit;  // canvas units per sprite pixel
    rectTransform().setSize({sprite->rect.w * k, sprite->rect.h * k});
}

void Image::onEnable() {
    shown_.show(sprite);
}

void Image::onDisable() {
    shown_.hide();
}

void Image::drawGraphic(RenderContext& ctx, const GraphicDrawState& state) {
    // The sprite field is public and may change while enabled, so it is passed on at each draw,
    // before the early returns below.
    shown_.follow(sprite);
    Color c = drawColor(state);
    if (c.a <= 0.001f) return;
    if (sprite && !sprite->drawable()) return;  // a sprite that failed to load shows nothing
    Rect r = rectTransform().rect();
    if (preserveAspect && sprite && sprite->rect.w > 0 && sprite->rect.h > 0 &&
        type != ImageType::Sliced) {
        float aspect = sprite->rect.w / sprite->rect.h;
        // A sprite of aspect 2 in a 300 by 100 rectangle is drawn 200 wide, moved in by 50 to stay
        // centred.
        if (r.w / std::max(r.h, 1e-6f) > aspect) {
            float w = r.h * aspect;
            r = {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
        } else {
            float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
        }
    }
    const Mat4 m = transform().localToWorld();
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    const Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    auto at = [&](float u, float v) { return m.transformPoint({r.x + u * r.w, r.y + v * r.h, 0}); };
    // The texture's vertical axis runs opposite to the rectangle's, so v = 1, the top edge, maps
    // to uv.y.
    auto uvAt = [&](float u, float v) { return Vec2{uv.x + u * uv.w, uv.y + (1 - v) * uv.h}; };

    if (type == ImageType::Sliced && sprite && sprite->hasBorder()) {
        // Borders keep their size (in canvas units) while the middle stretches.
        float k = 100.f / sprite->pixelsPerUnit;
        float bl = sprite->borderLeft * k, br = sprite->borderRight * k;
        float bb = sprite->borderBottom * k, bt = sprite->borderTop * k;
        // Borders too big for the rectangle shrink together until the middle vanishes: 30 + 30 in
        // a width of 40 scales by 2/3, leaving 20 on each side.
        float sx = bl + br > r.w ? r.w / (bl + br) : 1.f;
        float sy = bb + bt > r.h ? r.h / (bb + bt) : 1.f;
        float xs[4] = {0, bl * sx / r.w, 1 - br * sx / r.w, 1};
        float ys[4] = {0, bb * sy / r.h, 1 - bt * sy / r.h, 1};
        // Texture cuts use the sprite's own pixels and ignore sx and sy, so a shrunken border
        // still shows its full artwork.
        float us[4] = {0, sprite->borderLeft / sprite->rect.w,
                       1 - sprite->borderRight / sprite->rect.w, 1};
        float vs[4] = {0, sprite->borderBottom / sprite->rect.h,
                       1 - sprite->borderTop / sprite->rect.h, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Quad q{at(xs[i], ys[j]), at(xs[i + 1], ys[j]), at(xs[i + 1], ys[j + 1]),
                       at(xs[i], ys[j + 1])};
                Vec2 a = uvAt(us[i], vs[j + 1]);
                Vec2 b = uvAt(us[i + 1], vs[j]);
                ctx.drawQuad(tex, q, {a.x, a.y, b.x - a.x, b.y - a.y}, c);
            }
        return;
    }

    // A sliced image whose sprite has no border also ends up here and is stretched whole.
    if (type != ImageType::Filled || fillAmount >= 1.f) {
        ctx.drawQuad(tex, {at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, uv, c);
        return;
    }
    float amount = clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        // The same lo and hi cut both the quad and its texture, so the picture is revealed rather
        // than squeezed. Amount 0.25 from origin 1 covers 0.75 to 1.
        float lo = fillOrigin == 1 ? 1 - amount : 0, hi = fillOrigin == 1 ? 1 : amount;
        Quad q;
        Rect part;
        if (fillMethod == FillMethod::Horizontal) {
            q = {at(lo, 0), at(hi, 0), at(hi, 1), at(lo, 1)};
            Vec2 a = uvAt(lo, 1), b = uvAt(hi, 0);
            part = {a.x, a.y, b.x - a.x, b.y - a.y};
        } else {
            q = {at(0, lo), at(1, lo), at(1, hi), at(0, hi)};
            Vec2 a = uvAt(0, hi), b = uvAt(1, lo);
            part = {a.x, a.y, b.x - a.x, b.y - a.y};
        }
        ctx.drawQuad(tex, q, part, c);
        return;
    }
    // Radial fills: a centre, the angle range the square spans from it, and a direction.
    Vec2 centre;
    float lo = 0, span = 360;
    // Wraps any origin into 0..3 for the tables below, negatives included: -1 becomes 3.
    int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        centre = {0.5f, 0.5f};
        lo = starts[o];
        span = 360;
    } else if (fillMethod == FillMethod::Radial180) {
        // Each centre is the middle of an edge, and its angle is where the inward half turn starts
        // counterclockwise. Origin 0 sits at the bottom and spans 0 to 180 degrees.
        static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float los[4] = {0, -90, 180, 90};
        centre = centres[o];
        lo = los[o];
        span = 180;
    } else {
        static const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float los[4] = {0, -90, 180, 90};
        centre = centres[o];
        lo = los[o];
        span = 90;
    }
    float begin, sweep;
    if (fillMethod == FillMethod::Radial360) {
        begin = lo;
        sweep = (fillClockwise ? -1.f : 1.f) * span * amount;
    } else if (fillClockwise) {
        // Clockwise fills start from the far end of the span and run back. Radial90 at origin 0
        // with amount 0.5 begins at 90 degrees and stops at 45.
        begin = lo + span;
        sweep = -span * amount;
    } else {
        begin = lo;
        sweep = span * amount;
    }
    std::vector<Vec2> tris = radialFill(centre, begin, sweep);
    std::vector<Vertex> verts;
    verts.reserve(tris.size());
    // Position and texture come from the same unit point, so the picture stays still while the
    // fill amount changes.
    for (Vec2 t : tris) verts.push_back({at(t.x, t.y), uvAt(t.x, t.y), c});
    ctx.drawTriangles(tex, verts);
}

}  // namespace engine
