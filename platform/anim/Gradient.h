#pragma once
// Colours that change over a span from 0 to 1 (a particle's life), blended
// linearly between keys and held flat beyond the first and last.
#include <initializer_list>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct GradientKey {
    float time = 0;  // 0 to 1
    Color color;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientKey> keys);
    // From one colour to another.
    Gradient(Color from, Color to) : Gradient({{0, from}, {1, to}}) {}

    Color evaluate(float t) const;
    const std::vector<GradientKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<GradientKey> keys_;  // sorted by time
};

}  // namespace engine
