#pragma once
// A 2D affine map: the linear part in two columns plus a translation. The
// physics layer reads object transforms in this form, because Box2D bodies
// carry only a position and an angle, so scale and shear go into the shapes.
#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace engine {

struct Affine2 {
    // x' = a x + c y + tx, y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 fromMat4(const Mat4& m) {
        return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
    }
    static Affine2 pose(Vec2 position, float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, position.x, position.y};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Vec2 translation() const { return {tx, ty}; }
    float determinant() const { return a * d - b * c; }
    // The turn of the x axis; a vanished x axis falls back to the y axis.
    float angle() const {
        if (a == 0 && b == 0) return std::atan2(-c, d);
        return std::atan2(b, a);
    }
    // The larger of the two axis lengths: how a circle's radius scales.
    float maxAxisScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

    // This map applied after o.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 inverse() const {
        const float det = determinant();
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace engine
