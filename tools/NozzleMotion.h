#pragma once
// How the hose nozzle and the water gun glide after the finger: a step of
// 0.8 * frame time of the way to the destination, held between a lowest and
// a top speed, and no step at all once close enough.
#include "platform/Math.h"

class NozzleMotion {
public:
    static constexpr float kRate = 0.8f;       // share of the way per second
    static constexpr float kStopSpeed = 0.1f;  // speed estimates at or below this do not move

    struct Step {
        engine::Vec3 difVelocity;  // the step of this frame (the raw share when it stays)
        bool moves = false;
    };

    // speedFactor scales the speed estimate before it is compared (the gun's is 3).
    static Step step(engine::Vec3 position, engine::Vec3 destination, float dt, float speedFactor,
                     float minSpeed, float maxSpeed);
};
