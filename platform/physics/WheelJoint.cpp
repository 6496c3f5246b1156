/*
 * Ties a wheel body to a chassis body through Box2D's wheel joint, built from settings this
 * component keeps. The setters store their value first and touch the Box2D joint only if there is
 * one, so settings made earlier still reach it through create() and created(). Angles and speeds
 * are in degrees here and in radians in Box2D, and are converted at each crossing.
 */
#include "platform/physics/WheelJoint.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {
namespace {
// The unchecked cast holds because create() makes nothing but wheel joints; null stays null, and
// the callers test for it.
b2WheelJoint* wheel(b2Joint* j) {
    return static_cast<b2WheelJoint*>(j);
}
}  // namespace

void WheelJoint::setSuspension(JointSuspension suspension) {
    const bool axisMoved = suspension.angle != suspension_.angle;
    suspension_ = suspension;
    if (axisMoved)
        rebuild();  // Box2D fixes the axis when the joint is made
    else
        applySuspension();
}

void WheelJoint::setUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = wheel(box2dJoint())) j->EnableMotor(on);
}

void WheelJoint::setMotor(JointMotor motor) {
    motor_ = motor;
    useMotor_ = true;
    if (auto* j = wheel(box2dJoint())) {
        j->EnableMotor(true);
        j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
        j->SetMaxMotorTorque(motor.maxMotorTorque);
    }
}

float WheelJoint::jointSpeed() const {
    auto* j = wheel(box2dJoint());
    return j ? j->GetJointAngularSpeed() * kRad2Deg : 0;
}

float WheelJoint::jointTranslation() const {
    auto* j = wheel(box2dJoint());
    return j ? j->GetJointTranslation() : 0;
}

// Stiffness depends on both bodies' masses, so this needs a finished joint and does nothing
// without one. For an effective mass of 1 kg, 2 Hz and a ratio of 0.7 give a stiffness of about
// 158 and a damping of about 17.6.
void WheelJoint::applySuspension() {
    auto* j = wheel(box2dJoint());
    if (!j) return;
    if (suspension_.frequency > 0) {
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                          j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
        j->EnableLimit(false);
    } else {
        // Without a spring Box2D's axis would slide freely: hold it instead.
        j->SetStiffness(0);
        j->SetDamping(0);
        j->SetLimits(0, 0);
        j->EnableLimit(true);
    }
}

b2Joint* WheelJoint::create(b2World& world, const Frame& frame) {
    // Body A is the chassis (ours), body B the wheel: the motor drives the
    // wheel's turn relative to the chassis.
    b2WheelJointDef def;
    def.bodyA = frame.own;
    def.bodyB = frame.other;
    def.localAnchorA.Set(frame.ownAnchor.x, frame.ownAnchor.y);
    def.localAnchorB.Set(frame.otherAnchor.x, frame.otherAnchor.y);
    // 90 degrees gives the axis (0, 1), the chassis's own up.
    const float a = suspension_.angle * kDeg2Rad;
    def.localAxisA.Set(std::cos(a), std::sin(a));
    def.collideConnected = enableCollision();
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    b2Joint* j = world.CreateJoint(&def);
    return j;
}

void WheelJoint::created() {
    applySuspension();
}

}  // namespace engine
