#pragma once
// A float that changes over time through key frames: linear, stepped or
// smooth between keys, held flat before the first and after the last key.
#include <initializer_list>
#include <vector>

namespace engine {

enum class Interpolation {
    Linear,    // straight line from key to key
    Constant,  // holds each key's value until the next key (sprite swaps, on/off)
    Smooth,    // eases in and out of every key (flat tangents)
};

struct Keyframe {
    float time = 0;  // seconds
    float value = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys,
                   Interpolation interpolation = Interpolation::Linear);
    AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);

    static AnimationCurve constant(float value) { return AnimationCurve({{0, value}}); }
    static AnimationCurve linear(float t0, float v0, float t1, float v1) {
        return AnimationCurve({{t0, v0}, {t1, v1}});
    }

    void addKey(float time, float value);
    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float duration() const { return keys_.empty() ? 0.f : keys_.back().time; }
    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation i) { interpolation_ = i; }

private:
    void sortKeys();
    std::vector<Keyframe> keys_;  // sorted by time
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace engine
