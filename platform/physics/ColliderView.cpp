/*
 * Draws an object's colliders from their live Box2D fixtures rather than from their settings, so a
 * collider without fixtures shows nothing. Being enabled attaches the view as a drawable and being
 * disabled detaches it. Each draw moves body-local shape points through the body transform into
 * world space, cuts them into triangles with the small helpers, and hands them over in one batch.
 */
#include "platform/physics/ColliderView.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderContext.h"

namespace engine {
namespace {

// Makes one triangle per ring point, from the centre to that point and the next; the modulo closes
// the ring. The centre has to see the whole ring, as it does in a convex shape. An empty ring adds
// nothing.
void fan(std::vector<Vertex>& out, Vec2 centre, const std::vector<Vec2>& ring, Color c) {
    for (size_t i = 0; i < ring.size(); ++i) {
        out.push_back({{centre.x, centre.y, 0}, {}, c});
        out.push_back({{ring[i].x, ring[i].y, 0}, {}, c});
        Vec2 n = ring[(i + 1) % ring.size()];
        out.push_back({{n.x, n.y, 0}, {}, c});
    }
}

// Splits into triangles a-b-c and a-c-d, so the corners must be given in order around the outline.
void quad(std::vector<Vertex>& out, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
    for (Vec2 p : {a, b, c, a, c, d}) out.push_back({{p.x, p.y, 0}, {}, col});
}

void line(std::vector<Vertex>& out, Vec2 a, Vec2 b, float width, Color col) {
    // Half the width along the perpendicular: from (0, 0) to (2, 0) with width 0.06, n is (0,
    // 0.03) and the strip spans y from -0.03 to 0.03.
    Vec2 n = Vec2{-(b.y - a.y), b.x - a.x}.normalized() * (width * 0.5f);
    quad(out, a - n, b - n, b + n, a + n, col);
}

Vec2 v2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

void ColliderView::onEnable() {
    attachTo(engine(), &object());
}
void ColliderView::onDisable() {
    detach();
}

void ColliderView::draw(RenderContext& ctx) {
    std::vector<Vertex> tris;
    for (Collider* c : object().getComponents<Collider>()) {
        bool chainDrawn = false;  // a two-sided edge is the same path twice
        for (b2Fixture* f : c->fixtures()) {
            const b2Transform& xf = f->GetBody()->GetTransform();
            switch (f->GetType()) {
                case b2Shape::e_circle: {
                    auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                    const Vec2 centre = v2(b2Mul(xf, s->m_p));
                    std::vector<Vec2> ring;
                    for (int i = 0; i < circleSegments; ++i) {
                        // The ring ignores the body's rotation because a circle looks the same
                        // turned.
                        const float a = 2 * kPi * float(i) / float(circleSegments);
                        ring.push_back(centre + Vec2{std::cos(a), std::sin(a)} * s->m_radius);
                    }
                    fan(tris, centre, ring, color);
                    // The spoke end is offset before the transform, so it turns with the body. A
                    // radius of 0.5 gives a spoke 0.45 long and 0.075 wide.
                    const Vec2 rim = v2(b2Mul(xf, s->m_p + b2Vec2(s->m_radius * 0.9f, 0)));
                    line(tris, centre, rim, s->m_radius * 0.15f, spokeColor);
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
                    std::vector<Vec2> ring;
                    for (int i = 0; i < s->m_count; ++i)
                        ring.push_back(v2(b2Mul(xf, s->m_vertices[i])));
                    // The centroid of a convex polygon lies inside it, which the fan relies on.
                    fan(tris, v2(b2Mul(xf, s->m_centroid)), ring, color);
                    break;
                }
                case b2Shape::e_chain:
                case b2Shape::e_edge: {
                    // This break leaves only the switch; the loop goes on to the collider's next
                    // fixture.
                    if (chainDrawn) break;
                    chainDrawn = true;
                    const int32 n = f->GetShape()->GetChildCount();
                    for (int32 i = 0; i < n; ++i) {
                        b2EdgeShape edge;
                        if (f->GetType() == b2Shape::e_chain)
                            static_cast<const b2ChainShape*>(f->GetShape())->GetChildEdge(&edge, i);
                        else
                            edge = *static_cast<const b2EdgeShape*>(f->GetShape());
                        const Vec2 a = v2(b2Mul(xf, edge.m_vertex1)),
                                   b = v2(b2Mul(xf, edge.m_vertex2));
                        if (fillBelow > 0) {
                            Color ground = color;
                            ground.a *= 0.6f;
                            // Both lower corners drop by the same amount along world y, so the
                            // ground keeps the edge's slope: ends at y 1 and 3 with fillBelow 2
                            // reach down to -1 and 1. It is added before the line, which therefore
                            // comes later in the batch.
                            quad(tris, {a.x, a.y - fillBelow}, {b.x, b.y - fillBelow}, b, a,
                                 ground);
                        }
                        line(tris, a, b, lineWidth, color);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
    if (!tris.empty()) ctx.drawTriangles(nullptr, tris);
}

}  // namespace engine
