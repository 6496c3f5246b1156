/*
 * Maps progress to eased progress through one switch over closed-form curves. Elastic and bounce
 * are written out only as out curves, and their in and in-out forms come from mirroring those
 * through two helpers. There is no state, and t is not clamped in general: some branches pin the
 * ends, the others simply extrapolate, so callers should keep t within 0 to 1.
 */
#include "platform/anim/Easing.h"

#include <cmath>

#include "platform/Math.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;

// Four parabolas with the same curvature, where n is d squared, so each arc meets the next at
// exactly 1. The second arc bottoms out at 0.75 for t = 1.5 / d and is back at 1 for t = 2 / d.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The formula alone would end near 1.0005 at t = 1, so the ends are returned exactly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// Builds the in and in-out forms from an out form.
float inFromOut(float (*out)(float), float t) {
    return 1 - out(1 - t);
}
// The two halves meet at 0.5 because out(0) is 0. For t = 0.25 the result is (1 - out(0.5)) / 2,
// for t = 0.75 it is (1 + out(0.5)) / 2.
float inOutFromOut(float (*out)(float), float t) {
    return t < 0.5f ? (1 - out(1 - 2 * t)) * 0.5f : (1 + out(2 * t - 1)) * 0.5f;
}
}  // namespace

float ease(Ease curve, float t) {
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InExpo:
            // Without the pin the curve would start at 2^-10, about 0.001, instead of 0.
            return t <= 0 ? 0.f : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // The squared term wins for small t, so the value stays below 0 until t is about 0.63.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the overshoot. With c at
            // about 2.59 it stays near 0.1, as in the one-sided forms.
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            return inFromOut(outElastic, t);
        case Ease::OutElastic:
            return outElastic(t);
        case Ease::InOutElastic:
            return inOutFromOut(outElastic, t);
        case Ease::InBounce:
            return inFromOut(outBounce, t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return inOutFromOut(outBounce, t);
    }
    return t;
}

}  // namespace engine
