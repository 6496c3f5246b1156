#pragma once
// Keeps the anchor at a distance from the connected anchor: a rigid rod, or
// with maxDistanceOnly a rope that only stops it going further.
#include "platform/physics/Joint.h"

namespace engine {

class DistanceJoint : public Behaviour<DistanceJoint, Joint> {
public:
    DistanceJoint();

    float distance() const { return distance_; }
    void setDistance(float distance);
    // When on, the distance is taken from the anchors when the joint is made.
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool on);

protected:
    b2Joint* create(b2World& world, const Frame& frame) override;

private:
    void applyLength();
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
