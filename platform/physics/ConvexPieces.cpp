/*
 * Turns a polygon outline into convex pieces by tidying it, clipping it into triangles and gluing
 * neighbours back together. Tidying comes first because the later tests read a positive cross
 * product as a left turn at a convex corner, which needs a counter-clockwise outline. The L shape
 * (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) becomes four triangles and then two quads.
 */
#include "platform/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Positive when o, a, b turn left, zero when they lie on one line.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return cross(a - o, b - o);
}

// Shoelace sum: positive for counter-clockwise outlines, negative for clockwise ones.
float signedArea(const std::vector<Vec2>& p) {
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) sum += cross(p[i], p[(i + 1) % p.size()]);
    return sum * 0.5f;
}

// Counter-clockwise outline with repeats and straight-through points removed.
std::vector<Vec2> cleaned(const std::vector<Vec2>& outline) {
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || (v - p.back()).sqrLength() > 1e-12f) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).sqrLength() <= 1e-12f) p.pop_back();
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    bool removed = true;
    while (removed && p.size() > 3) {
        removed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // The tolerance grows with the squared distance between the neighbours, but not below
            // 1e-9. In (0,0), (1,0), (2,0) the cross product is 0, so the middle point goes. The
            // scan then restarts, since the removal gave both neighbours a new corner to test.
            if (std::fabs(cross(a, b, c)) <= 1e-9f * std::max(1.f, (c - a).sqrLength())) {
                p.erase(p.begin() + long(i));
                removed = true;
                break;
            }
        }
    }
    return p;
}

bool convexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// Expects a counter-clockwise triangle and counts its border as inside. In the L shape, (1,1) lies
// on the border of the triangle cut at (0,0), so that corner is not clipped first.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> triangles(std::vector<Vec2> p) {
    std::vector<std::vector<Vec2>> out;
    // Each pass removes a point or stops, so this bound is only a backstop against endless
    // looping.
    int guard = int(p.size() * p.size()) + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size() && !clipped; ++i) {
            size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            Vec2 a = p[ia], b = p[i], c = p[ic];
            if (cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t k = 0; k < p.size() && empty; ++k)
                if (k != ia && k != i && k != ic && insideTriangle(p[k], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + long(i));
            clipped = true;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    // The last three points form the final triangle, unless they have no area or the wrong
    // winding.
    if (p.size() == 3 && cross(p[0], p[1], p[2]) > 0) out.push_back(p);
    return out;
}

// Joins neighbouring convex pieces while the union stays convex and small
// enough, so a concave outline costs a few shapes rather than many triangles.
std::vector<std::vector<Vec2>> merged(std::vector<std::vector<Vec2>> pieces) {
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < pieces.size() && !joined; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !joined; ++j) {
                auto& A = pieces[i];
                auto& B = pieces[j];
                // A shared edge: A has (u, v), B has (v, u).
                for (size_t ai = 0; ai < A.size() && !joined; ++ai) {
                    Vec2 u = A[ai], v = A[(ai + 1) % A.size()];
                    for (size_t bi = 0; bi < B.size(); ++bi) {
                        // Exact comparison works because the pieces hold copies of the same
                        // outline points.
                        if (!(B[bi] == v && B[(bi + 1) % B.size()] == u)) continue;
                        // The two shared points count once: 5 + 5 - 2 = 8 still fits, 6 + 5 - 2 =
                        // 9 does not.
                        if (A.size() + B.size() - 2 > 8) break;
                        std::vector<Vec2> m;
                        // With A = a, b, c and B = b, a, d sharing the edge a-b, this gives b, c,
                        // a, and the loop after it adds d.
                        for (size_t k = 0; k < A.size(); ++k)
                            m.push_back(A[(ai + 1 + k) % A.size()]);
                        // m runs v ... u; add B's points after u up to before v.
                        for (size_t k = 2; k < B.size(); ++k) m.push_back(B[(bi + k) % B.size()]);
                        if (!convexCcw(m)) break;
                        A = std::move(m);
                        // j is greater than i, so erasing B leaves A where it is. The search then
                        // starts over, as the larger piece may join others.
                        pieces.erase(pieces.begin() + long(j));
                        joined = true;
                        break;
                    }
                }
            }
        }
    }
    return pieces;
}

}  // namespace

std::vector<std::vector<Vec2>> convexPieces(const std::vector<Vec2>& outline) {
    std::vector<Vec2> p = cleaned(outline);
    // Too few points or practically no area gives an empty list, so callers must allow for no
    // pieces.
    if (p.size() < 3 || std::fabs(signedArea(p)) <= 1e-12f) return {};
    if (convexCcw(p) && p.size() <= 8) return {p};
    return merged(triangles(p));
}

}  // namespace engine
