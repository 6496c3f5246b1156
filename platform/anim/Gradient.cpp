/*
 * Keeps colour keys in time order and blends the two around a given time.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<GradientKey> keys) : keys_(keys) {
    // A stable sort keeps keys of equal time in the given order, which makes a hard step: the
    // first key's colour holds at that time, the second's takes over just after.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const GradientKey& b = keys_[i];
        if (t <= b.time) {
            const GradientKey& a = keys_[i - 1];
            float span = b.time - a.time;
            return Color::lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.f);
        }
    }
    return keys_.back().color;
}

}  // namespace engine
