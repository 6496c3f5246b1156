#pragma once
// The game's one random source; seeded from the command line so a run can be
// repeated exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // An integer in [minInclusive, maxExclusive); min when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    // A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return minInclusive + (maxInclusive - minInclusive) * value();
    }
    float value() { return float(gen_() >> 8) * (1.f / 16777215.f); }  // [0, 1]
    std::mt19937& generator() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace engine
