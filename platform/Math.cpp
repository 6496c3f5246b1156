/*
 * Implements the rotations, affine matrices and easing steps declared in the header. Quaternions
 * and matrices compose the same way: in a * b, b is applied first. The rotation code expects unit
 * quaternions, and trs() turns one into matrix columns that the other matrix methods read by the
 * same column-major layout. The easing functions take one step per call, and the caller keeps the
 * state between steps.
 */
#include "platform/Math.h"

namespace engine {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about z gives z = w = 0.7071.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y.
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::toEuler() const {
    // Inverse of euler() for the y*x*z order.
    float sinx = 2.f * (w * x - y * z);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.f, 1.f);
    float ex, ey, ez;
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart.
    // The whole turn is given to y, and z is set to 0.
    if (std::fabs(sinx) > 0.9999f) {
        ex = std::asin(sinx);
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinx);
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    }
    return {wrapAngle360(ex * kRad2Deg), wrapAngle360(ey * kRad2Deg), wrapAngle360(ez * kRad2Deg)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    // Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
    Vec3 t = Vec3::cross(u, v) * 2.f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping one end makes the blend take the shorter way
    // round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero. A straight blend, scaled back
    // to unit length, is close enough here.
    if (d > 0.9995f) {
        Quat r{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)};
        float l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / l, r.y / l, r.z / l, r.w / l};
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each column is a rotated axis times its own scale, so a point is scaled first, then rotated,
    // then moved.
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as suits directions and offsets.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverseAffine() const {
    // General 3x3 inverse (scales may be non-uniform), then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6],
                i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A matrix that flattens space has no inverse, and the identity is returned instead. Very
    // small scales count as flat too: 0.00005 on each axis gives a determinant of 1.25e-13.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.f / det;
    r.m[0] = A * inv;
    r.m[1] = B * inv;
    r.m[2] = C * inv;
    r.m[4] = -(b * i - c * h) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[6] = -(a * h - b * g) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[9] = -(a * f - c * d) * inv;
    r.m[10] = (a * e - b * d) * inv;
    // The inverse must undo the move in the unscaled, unrotated space. For scale 2 and translation
    // (4, 0, 0) the inverse has scale 0.5 and translation (-2, 0, 0).
    Vec3 t = r.transformVector(translation());
    r.m[12] = -t.x;
    r.m[13] = -t.y;
    r.m[14] = -t.z;
    return r;
}

float moveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot: with a step of 3 toward 10, 0 gives 3 and
    // 9 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt) {
    // Critically damped spring, the usual game-engine form. A frame without
    // time (the game paused) leaves everything as it is: the landing step
    // below would divide by it.
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates e to the power -x without calling exp: x = 1 gives 0.3683 against 0.3679.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, and so its speed. The point it pulls toward, t below,
    // is then nearer than the real target.
    change = std::clamp(change, -maxChange, maxChange);
    float t = current - change;
    float temp = (velocity + omega * change) * dt;
    // The caller must pass the same velocity back next frame. From 0 toward 10 at rest, with
    // smoothTime 1, dt 0.1 and a high maxSpeed, this step gives velocity 3.28 and position 0.17.
    velocity = (velocity - omega * temp) * exp;
    float out = t + (change + temp) * exp;
    // True when the step reached or passed the target from either side; it then stops there with
    // zero velocity.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

}  // namespace engine
