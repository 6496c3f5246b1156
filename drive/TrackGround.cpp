/*
 * Draws the ground as one batch of coloured triangles, rebuilt on each draw from the edge
 * collider's points. Being enabled attaches the object to the engine's drawing and being disabled
 * detaches it. A draw finds the first point near the camera's left edge, walks right one segment
 * at a time until past the view, and stacks earth, pebble, grass and edge line for each segment.
 * Later triangles cover earlier ones, so the order of the calls matters.
 */
#include "drive/TrackGround.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::Vertex;

namespace {

// A quad between two columns: a top and bottom point at x0 and at x1.
void column(std::vector<Vertex>& out, Vec2 top0, Vec2 bottom0, Vec2 top1, Vec2 bottom1,
            Color colorTop, Color colorBottom) {
    // Two triangles share the diagonal from a to c. The top colour sits on a and b and the bottom
    // colour on c and d, so the quad blends from one to the other.
    const Vertex a{{top0.x, top0.y, 0}, {0.5f, 0.5f}, colorTop};
    const Vertex b{{top1.x, top1.y, 0}, {0.5f, 0.5f}, colorTop};
    const Vertex c{{bottom1.x, bottom1.y, 0}, {0.5f, 0.5f}, colorBottom};
    const Vertex d{{bottom0.x, bottom0.y, 0}, {0.5f, 0.5f}, colorBottom};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A small flat-sided pebble (an octagon) around centre.
void stone(std::vector<Vertex>& out, Vec2 centre, Vec2 radius, Color c) {
    constexpr int kSides = 8;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2 * engine::kPi * float(i) / kSides,
                    a1 = 2 * engine::kPi * float(i + 1) / kSides;
        out.push_back({{centre.x, centre.y, 0}, {0.5f, 0.5f}, c});
        out.push_back({{centre.x + radius.x * std::cos(a0), centre.y + radius.y * std::sin(a0), 0},
                       {0.5f, 0.5f},
                       c});
        out.push_back({{centre.x + radius.x * std::cos(a1), centre.y + radius.y * std::sin(a1), 0},
                       {0.5f, 0.5f},
                       c});
    }
}

// The same scatter every time the track is drawn: a hash of the point's index.
uint32_t scatter(size_t i) {
    // Unsigned arithmetic wraps on overflow, which the hash relies on. Since only the index goes
    // in, a pebble keeps its place while the camera moves.
    uint32_t h = uint32_t(i) * 2654435761u;
    h ^= h >> 15;
    return h * 2246822519u;
}

}  // namespace

void TrackGround::onEnable() {
    attachTo(engine(), &object());
}

void TrackGround::onDisable() {
    detach();
}

void TrackGround::draw(engine::RenderContext& ctx) {
    auto* edge = getComponent<engine::EdgeCollider>();
    const engine::Camera* cam = ctx.camera();
    if (!edge || !cam || edge->points().size() < 2) return;
    const engine::Rect view = cam->worldRect();
    const engine::Mat4 m = transform().localToWorld();
    const auto& local = edge->points();
    // One unit below the view, so the lower end of the earth stays out of sight.
    const float bottom = view.y - 1;

    // The track runs left to right: start one point before the view.
    auto first = std::lower_bound(local.begin(), local.end(), view.x, [&](Vec2 p, float x) {
        // The binary search needs world x never to fall from one point to the next; a track that
        // doubles back would give a wrong start.
        return m.transformPoint({p.x, p.y, 0}).x < x;
    });
    // If point 7 is the first inside the view, i starts at 6, because the segment from 6 to 7
    // crosses the left edge. The max keeps i at 0 when the first point is already inside.
    size_t i = size_t(std::max<std::ptrdiff_t>(0, first - local.begin() - 1));
    std::vector<Vertex> tris;
    for (; i + 1 < local.size(); ++i) {
        const Vec2 a = m.transformPoint({local[i].x, local[i].y, 0}).xy();
        const Vec2 b = m.transformPoint({local[i + 1].x, local[i + 1].y, 0}).xy();
        if (a.x > view.xMax()) break;
        const Vec2 down{0, -1};
        const Vec2 ga = a + down * grassDepth, gb = b + down * grassDepth;
        const Vec2 fa = ga + down * earthFade, fb = gb + down * earthFade;
        // The fade stops at bottom when it would reach lower, and still ends in earthDeep there.
        column(tris, ga, {a.x, std::max(bottom, fa.y)}, gb, {b.x, std::max(bottom, fb.y)}, earthTop,
               earthDeep);
        if (fa.y > bottom || fb.y > bottom)
            column(tris, fa, {a.x, bottom}, fb, {b.x, bottom}, earthDeep, earthDeep);
        // The test for a positive value comes first: it turns pebbles off at 0 and keeps the
        // remainder from dividing by zero.
        if (pebbleEvery > 0 && scatter(i) % uint32_t(pebbleEvery) == 0) {
            const uint32_t h = scatter(i) >> 8;
            // Depth is 0.5 to 3.49 units below the grass and size 0.08 to 0.17. For h = 1234, the
            // remainder 34 adds 0.34 to the depth, and 1234 / 300 = 4 gives a size of 0.12.
            const float depth = grassDepth + 0.5f + float(h % 300) / 100.f;
            const float size = 0.08f + float((h / 300) % 10) / 100.f;
            if (a.y - depth > bottom) stone(tris, {a.x, a.y - depth}, {size * 1.5f, size}, pebble);
        }
        column(tris, a, ga, b, gb, grass, grass);
        // The line straddles the track: a width of 0.1 reaches 0.05 above it and 0.05 below.
        column(tris, a + Vec2{0, edgeWidth * 0.5f}, a - Vec2{0, edgeWidth * 0.5f},
               b + Vec2{0, edgeWidth * 0.5f}, b - Vec2{0, edgeWidth * 0.5f}, grassEdge, grassEdge);
    }
    if (!tris.empty()) ctx.drawTriangles(nullptr, tris);
}
