/*
 * Each physics step turns the segment back into its angle range, then puts it on its connected
 * body if it has drifted too far.
 */
#include "tools/LimitRotation.h"

#include <cmath>

#include "platform/Object.h"
#include "platform/physics/HingeJoint.h"

namespace {
// The angle about the view axis as 0 to 360 degrees.
float viewAngle(const engine::Transform& t) {
    // fmod keeps the sign, so -170 stays -170 and becomes 190, inside the limits.
    float a = std::fmod(t.eulerAngles().z, 360.f);
    return a < 0 ? a + 360 : a;
}
}  // namespace

void LimitRotation::start() {
    hj = getComponent<engine::HingeJoint>();
}

void LimitRotation::fixedUpdate() {
    engine::Transform& t = transform();
    if (viewAngle(t) > kMaxAngle) t.setEulerAngles({0, 0, kMaxAngle});
    if (viewAngle(t) < kMinAngle) t.setEulerAngles({0, 0, kMinAngle});
    if (!hj || !hj->connectedBody()) return;
    const engine::Vec3 there = hj->connectedBody()->transform().position();
    if (engine::Vec3::distance(t.position(), there) > kMaxGap) t.setPosition(there);
}
