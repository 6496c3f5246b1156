#include "platform/physics/DistanceJoint.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {
namespace {
b2DistanceJoint* distanceJoint(b2Joint* j) {
    return static_cast<b2DistanceJoint*>(j);
}
}  // namespace

// A rope segment's distance joint holds it to the previous body's origin, so
// the connected anchor is not moved onto our anchor by default.
DistanceJoint::DistanceJoint() {
    setAutoConfigureConnectedAnchor(false);
}

void DistanceJoint::setDistance(float distance) {
    distance_ = distance;
    autoDistance_ = false;
    applyLength();
}

void DistanceJoint::setAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    if (on) reconfigure();
    rebuild();
}

void DistanceJoint::setMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    applyLength();
}

void DistanceJoint::applyLength() {
    auto* j = distanceJoint(box2dJoint());
    if (!j) return;
    // Box2D clamps each bound against the other: open the range first.
    j->SetLength(distance_);
    j->SetMinLength(0);
    j->SetMaxLength(std::max(distance_, b2_linearSlop));
    j->SetMinLength(maxDistanceOnly_ ? 0.0f : distance_);
}

b2Joint* DistanceJoint::create(b2World& world, const Frame& frame) {
    b2Vec2 ownAnchor(frame.ownAnchor.x, frame.ownAnchor.y);
    b2Vec2 otherAnchor(frame.otherAnchor.x, frame.otherAnchor.y);
    if (autoDistance_ && autoPending())
        distance_ = (frame.own->GetWorldPoint(ownAnchor) - frame.other->GetWorldPoint(otherAnchor))
                        .Length();
    b2DistanceJointDef def;
    def.bodyA = frame.own;
    def.bodyB = frame.other;
    def.localAnchorA = ownAnchor;
    def.localAnchorB = otherAnchor;
    def.length = std::max(distance_, b2_linearSlop);
    def.maxLength = def.length;
    def.minLength = maxDistanceOnly_ ? 0.0f : def.length;
    def.stiffness = 0;  // rigid
    def.damping = 0;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
