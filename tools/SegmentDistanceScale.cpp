#include "tools/SegmentDistanceScale.h"

#include "platform/Object.h"
#include "platform/physics/HingeJoint.h"

void SegmentDistanceScale::start() {
    hj = getComponent<engine::HingeJoint>();
}

void SegmentDistanceScale::update() {
    if (!hj || !hj->connectedBody()) return;
    const float d =
        engine::Vec3::distance(transform().position(), hj->connectedBody()->transform().position());
    if (d > 0.3f)
        transform().setLocalScale({3, 1, 1});
    else if (d > 0.1f)
        transform().setLocalScale({10 * d, 1, 1});
    else
        transform().setLocalScale({1, 1, 1});
}
