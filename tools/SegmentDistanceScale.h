#pragma once
// Stretches a rope segment along the rope as it is pulled away from the one
// before it, so a rope dragged faster than its joints can follow shows no
// gaps.
#include "platform/Component.h"

namespace engine {
class HingeJoint;
}

class SegmentDistanceScale : public engine::Behaviour<SegmentDistanceScale> {
public:
    engine::Handle<engine::HingeJoint> hj;  // the segment's hinge joint

    void start() override;
    void update() override;
};
