/*
 * Ties a collider to the physics subsystem and answers queries from its live fixtures. Enabling
 * registers it and disabling removes it, while a new trigger state or offset only marks the shape
 * dirty for the next sync. Point tests and bounds therefore show the world as last synced, without
 * outline changes made since.
 */
#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::onEnable() {
    Physics* physics = engine().subsystem<Physics>();
    if (!physics) {
        log().error(className() + " on '" + object().path() +
                    "' needs the Physics subsystem: "
                    "engine.addSubsystem(std::make_unique<engine::Physics>(engine))");
        return;
    }
    physics->add(*this);
}

void Collider::onDisable() {
    // rt_.physics can still be null here, since onEnable returns early when there is no subsystem.
    if (rt_.physics) rt_.physics->remove(*this);
}

void Collider::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    // Surface values don't alter the outline, so they go straight to the live fixtures without a
    // rebuild.
    for (b2Fixture* f : rt_.fixtures) f->SetFriction(friction);
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : rt_.fixtures) f->SetRestitution(bounciness);
}

bool Collider::overlapPoint(Vec2 worldPoint) const {
    for (b2Fixture* f : rt_.fixtures)
        if (f->TestPoint(b2Vec2(worldPoint.x, worldPoint.y))) return true;
    return false;
}

Rect Collider::bounds() const {
    bool any = false;
    b2AABB box;
    for (b2Fixture* f : rt_.fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB child;
            shape->ComputeAABB(&child, f->GetBody()->GetTransform(), i);
            // A default b2AABB holds no usable values, so the first child must be assigned before
            // others can be combined with it.
            if (any)
                box.Combine(child);
            else
                box = child;
            any = true;
        }
    }
    if (!any) return {};
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

// Needs collider to be set, whereas rigidbody() answers null without one.
Object& Collision::object() const {
    return collider->object();
}
Rigidbody* Collision::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
