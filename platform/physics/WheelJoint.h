#pragma once
// A wheel on a spring: the connected body (the wheel) turns freely about
// the anchor and slides along the suspension axis of this object's body (the
// chassis). The motor drives the wheel's turn relative to the chassis; a
// negative speed turns it clockwise, which rolls a car to the right.
#include "platform/physics/Joint.h"

namespace engine {

// The spring's stiffness follows from the frequency and the two bodies'
// masses when the joint is made or the suspension is set.
struct JointSuspension {
    float dampingRatio = 0.7f;  // 0 bounces forever, 1 settles without overshoot
    float frequency = 2;        // hertz; 0 makes the suspension rigid
    float angle = 90;           // degrees of the axis in the chassis's frame (90: its up)
};

class WheelJoint : public Behaviour<WheelJoint, Joint> {
public:
    JointSuspension suspension() const { return suspension_; }
    void setSuspension(JointSuspension suspension);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor motor() const { return motor_; }
    // Also switches the motor on.
    void setMotor(JointMotor motor);

    float jointSpeed() const;        // degrees per second of the wheel relative to the chassis
    float jointTranslation() const;  // world units along the suspension axis

protected:
    b2Joint* create(b2World& world, const Frame& frame) override;
    void created() override;

private:
    void applySuspension();
    JointSuspension suspension_{};
    bool useMotor_ = false;
    JointMotor motor_{};
};

}  // namespace engine
