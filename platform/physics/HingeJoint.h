#pragma once
// A pin about which this object's body turns relative to the connected body
// (or the world), with optional angle limits and an optional motor. Angles
// are this body's turn relative to the connected one, counted from their
// relative angle when the joint was made.
#include "platform/physics/Joint.h"

namespace engine {

// Degrees.
struct JointAngleLimits {
    float min = 0;
    float max = 359;
};

class HingeJoint : public Behaviour<HingeJoint, Joint> {
public:
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointAngleLimits limits() const { return limits_; }
    void setLimits(JointAngleLimits limits);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor motor() const { return motor_; }
    // Also switches the motor on.
    void setMotor(JointMotor motor);

    float jointAngle() const;      // degrees
    float jointSpeed() const;      // degrees per second
    float referenceAngle() const;  // degrees, relative angle of the bodies when made

protected:
    b2Joint* create(b2World& world, const Frame& frame) override;

private:
    bool useLimits_ = false;
    JointAngleLimits limits_{};
    bool useMotor_ = false;
    JointMotor motor_{};
};

}  // namespace engine
