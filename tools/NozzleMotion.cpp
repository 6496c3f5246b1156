/*
 * Computes one frame's step, using a speed estimate to stop, slow down or speed up the glide.
 */
#include "tools/NozzleMotion.h"

#include "platform/Object.h"

#include <algorithm>

NozzleMotion::Step NozzleMotion::step(engine::Vec3 position, engine::Vec3 destination, float dt,
                                      float speedFactor, float minSpeed, float maxSpeed) {
    const float t = std::clamp(dt * kRate, 0.f, 1.f);
    Step s{(destination - position) * t, false};
    if (dt <= 0) return s;
    const float length = s.difVelocity.length();
    const float speed = speedFactor * length / dt;
    // With dt 0.02 and 1 unit to go, speed is 0.8 times speedFactor. Leaving here also keeps a
    // zero length out of the division.
    if (speed <= kStopSpeed) return s;
    const engine::Vec3 unit = s.difVelocity / length;
    if (speed > maxSpeed)
        s.difVelocity = unit * maxSpeed * dt;
    else if (speed < minSpeed)
        s.difVelocity = unit * minSpeed * dt;
    s.moves = true;
    return s;
}
