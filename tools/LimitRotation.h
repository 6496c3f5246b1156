#pragma once
// Holds a rope segment near the reel between 160 and 200 degrees and keeps
// it on the segment it hangs from, so the hose leaves its reel the same way
// however hard the nozzle is pulled. Disabled unless the tool enables it.
#include "platform/Component.h"

namespace engine {
class HingeJoint;
}

class LimitRotation : public engine::Behaviour<LimitRotation> {
public:
    static constexpr float kMinAngle = 160;  // degrees about the view axis
    static constexpr float kMaxAngle = 200;
    static constexpr float kMaxGap = 0.1f;  // world units from the connected body

    engine::Handle<engine::HingeJoint> hj;  // the segment's hinge joint

    void start() override;
    void fixedUpdate() override;
};
