/*
 * Wraps a Box2D revolute joint and converts between the degrees used here and Box2D's radians.
 * Setters store their value first and then pass it to the live joint if there is one, so settings
 * made earlier are picked up by create and survive a remake. The reference angle is not stored
 * here, so a remade joint counts its angle from zero again.
 */
#include "platform/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
b2RevoluteJoint* revolute(b2Joint* j) {
    return static_cast<b2RevoluteJoint*>(j);
}
}  // namespace

void HingeJoint::setUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = revolute(box2dJoint())) j->EnableLimit(on);
}

void HingeJoint::setLimits(JointAngleLimits limits) {
    limits_ = limits;
    // SetLimits requires lower <= upper, so the pair is ordered here: min 45 and max -30 become
    // -30 to 45.
    if (auto* j = revolute(box2dJoint()))
        j->SetLimits(std::min(limits.min, limits.max) * kDeg2Rad,
                     std::max(limits.min, limits.max) * kDeg2Rad);
}

void HingeJoint::setUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = revolute(box2dJoint())) j->EnableMotor(on);
}

void HingeJoint::setMotor(JointMotor motor) {
    motor_ = motor;
    useMotor_ = true;
    if (auto* j = revolute(box2dJoint())) {
        j->EnableMotor(true);
        j->SetMotorSpeed(motor.motorSpeed * kDeg2Rad);
        j->SetMaxMotorTorque(motor.maxMotorTorque);
    }
}

float HingeJoint::jointAngle() const {
    auto* j = revolute(box2dJoint());
    return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint::jointSpeed() const {
    auto* j = revolute(box2dJoint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

float HingeJoint::referenceAngle() const {
    auto* j = revolute(box2dJoint());
    return j ? j->GetReferenceAngle() * kRad2Deg : 0;
}

b2Joint* HingeJoint::create(b2World& world, const Frame& frame) {
    // Box2D measures body B against body A: B is ours, so the angle is our
    // turn relative to the connected body.
    b2RevoluteJointDef def;
    def.bodyA = frame.other;
    def.bodyB = frame.own;
    def.localAnchorA.Set(frame.otherAnchor.x, frame.otherAnchor.y);
    def.localAnchorB.Set(frame.ownAnchor.x, frame.ownAnchor.y);
    // With our body at 30 degrees and the other at 10 the reference is 20, and jointAngle starts
    // at 0.
    def.referenceAngle = frame.own->GetAngle() - frame.other->GetAngle();
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return world.CreateJoint(&def);
}

}  // namespace engine
