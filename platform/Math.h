/*
 * Small value types that are copied freely and own no resources, with the short operations inline
 * and the longer ones in the source file. Vectors feed the quaternions and matrices: a Quat turns
 * a Vec3, and Mat4::trs() joins a translation, a rotation and a scale into one transform. Default
 * values are neutral for their use: zero vectors, the identity rotation and matrix, and opaque
 * white. The interpolation helpers do not clamp t, so a value outside 0 to 1 extrapolates; pass it
 * through clamp01() where that is unwanted.
 */
#pragma once
// Plain value types for the engine's math: vectors, quaternions, colours,
// rectangles and a 4x4 affine matrix. Angles are in degrees at the API.
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, with no tolerance, so two results computed in different ways may differ in
    // the last bit.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, provided the limit is squared too.
    float sqrLength() const { return x * x + y * y; }
    Vec2 normalized() const {
        float l = length();
        // A vector too short to have a reliable direction gives zero instead of a division by
        // almost nothing, so the result is not guaranteed to have length 1.
        return l > 1e-6f ? *this / l : Vec2{};
    }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands on z = 0. xy()
    // goes back and drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    // Multiplies component by component, unlike operator*, which takes one factor for all three
    // axes.
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, since swapping the arguments flips the sign: x cross y gives (0, 0, 1),
    // and y cross x gives (0, 0, -1).
    static Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Rotation as a unit quaternion. Euler angles follow the engine convention:
// applied about z first, then x, then y (so a pure z angle is a 2D turn).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    Vec3 toEuler() const;  // each angle in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 rotate(Vec3 v) const;
    // Negating the vector part inverts a unit quaternion only; there is no division by the squared
    // length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    static Quat slerp(Quat a, Quat b, float t);
};

// Wraps an angle into [0, 360).
inline float wrapAngle360(float a) {
    // fmod keeps the sign of its input, so negative results are moved up by a turn: 450 gives 90,
    // while -90 stays -90 and becomes 270.
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}
// Wraps an angle into (-180, 180].
inline float wrapAngle180(float a) {
    a = wrapAngle360(a);
    // Only values above 180 move down: 270 gives -90, and 180 stays 180.
    return a > 180.f ? a - 360.f : a;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included. White leaves a colour unchanged, and a
    // half-transparent tint halves its alpha.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // Takes channels from 0 to 255 and maps them to 0 to 1, so 51 gives 0.2. Values outside that
    // range are not clamped.
    static constexpr Color rgb(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Transparent black, so blending from it with lerp() also brings the colour up from black, not
    // just the alpha.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the minimum corner
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool contains(Vec2 p) const {
        // All four edges count as inside, so a point on the border shared by two neighbouring
        // rectangles is in both.
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    static Rect intersect(Rect a, Rect b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Rectangles that do not overlap give a width or height of 0, never a negative one. For
        // {0, 0, 10, 10} and {5, 5, 10, 10} the result is {5, 5, 5, 5}.
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// Column-major 4x4 matrix for affine transforms.
struct Mat4 {
    // The element at a row and column is m[column * 4 + row], so the translation sits in m[12] to
    // m[14]. The default is the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    // Assumes the bottom row is 0, 0, 0, 1, as trs() builds it; that row is not read.
    Mat4 inverseAffine() const;
};

inline float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float inverseLerp(float a, float b, float v) {
    // The reverse of lerp(): for 10 to 20, 15 gives 0.5 and 25 gives 1.5. An empty range gives 0
    // instead of dividing by zero.
    return a == b ? 0.f : (v - a) / (b - a);
}
float moveTowards(float current, float target, float maxDelta);
// velocity is both input and output. Keep one variable per smoothed value, normally starting at 0,
// and leave it alone between frames.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float dt);

}  // namespace engine
