/*
 * Interpolates a float between time-sorted keys; both constructors and addKey keep the order that
 * the binary search in evaluate needs.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Interpolation interpolation)
    : keys_(keys), interpolation_(interpolation) {
    sortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    sortKeys();
}

void AnimationCurve::sortKeys() {
    // Keys at the same time keep their given order, so two of them inside a curve make a sudden
    // step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::addKey(float time, float value) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, {time, value});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after time; the one before it starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // Time now lies between the first and last key, so both neighbours exist.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation_ == Interpolation::Constant) return a.value;
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.f;
    if (interpolation_ == Interpolation::Smooth) u = u * u * (3.f - 2.f * u);
    // For keys 10 at 1 s and 20 at 3 s, time 1.5 gives u = 0.25 and so 12.5; Smooth turns u into
    // 0.15625 and gives 11.5625.
    return a.value + (b.value - a.value) * u;
}

}  // namespace engine
