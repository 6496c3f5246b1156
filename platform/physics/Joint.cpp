/*
 * Registers joints with the Physics subsystem and records changes to their settings. Setters touch
 * no Box2D object: they set flags that Physics reads at its next sync, where the joint is
 * destroyed and made again.
 */
#include "platform/physics/Joint.h"

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Joint::onEnable() {
    Physics* physics = engine().subsystem<Physics>();
    if (!physics) {
        log().error(className() + " on '" + object().path() +
                    "' needs the Physics subsystem: "
                    "engine.addSubsystem(std::make_unique<engine::Physics>(engine))");
        return;
    }
    physics->add(*this);
}

void Joint::onDisable() {
    // Null when onEnable found no Physics, so there is nothing to undo.
    if (rt_.physics) rt_.physics->remove(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connected_ = body;
    reconfigure();
    rebuild();
}

void Joint::setAnchor(Vec2 localPoint) {
    anchor_ = localPoint;
    reconfigure();
    rebuild();
}

void Joint::setConnectedAnchor(Vec2 point) {
    connectedAnchor_ = point;
    reconfigure();
    rebuild();
}

void Joint::setAutoConfigureConnectedAnchor(bool on) {
    autoConnectedAnchor_ = on;
    // Switching off keeps the connected anchor last stored.
    if (on) reconfigure();
    rebuild();
}

void Joint::setEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    rebuild();
}

Rigidbody* Joint::attachedRigidbody() const {
    for (Rigidbody* rb : object().getComponents<Rigidbody>())
        if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Vec2 Joint::reactionForce() const {
    if (!rt_.joint) return {};
    // Box2D keeps impulses and wants the inverse step to turn them into forces: a step of 0.02 s
    // gives 50.
    b2Vec2 f = rt_.joint->GetReactionForce(1.0f / time().fixedDeltaTime);
    return {f.x, f.y};
}

float Joint::reactionTorque() const {
    return rt_.joint ? rt_.joint->GetReactionTorque(1.0f / time().fixedDeltaTime) : 0;
}

}  // namespace engine
