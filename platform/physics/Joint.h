#pragma once
// Base of the 2D joints: a constraint between the Rigidbody on the joint's
// object and a connected Rigidbody (or a fixed point in the world when there
// is none). The Box2D joint is made at the first physics sync at which both
// bodies exist, so the anchors are read from the poses at that moment, and
// is remade whenever the connected body or an anchor changes.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/physics/Rigidbody.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Physics;

// Degrees per second and newton-metres.
struct JointMotor {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};

class Joint : public Component {
public:
    // The body at the other end; null fixes the joint to the world.
    Rigidbody* connectedBody() const { return connected_.get(); }
    void setConnectedBody(Rigidbody* body);
    // Where the joint sits, in this object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 localPoint);
    // Where it sits on the connected body, in that object's local space (in
    // world space without a connected body).
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 point);
    // When on, the connected anchor is taken as the point under the anchor
    // when the joint is made (and written back to connectedAnchor).
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    // The Rigidbody on this object that the joint moves.
    Rigidbody* attachedRigidbody() const;
    bool isCreated() const { return rt_.joint != nullptr; }
    // What the joint did in the last physics step (newtons, newton-metres).
    Vec2 reactionForce() const;
    float reactionTorque() const;

    void onEnable() final;
    void onDisable() final;

protected:
    Joint() = default;
    Joint(const Joint&) = default;

    // Anchors in the two bodies' own frames, ready for Box2D.
    struct Frame {
        b2Body* own = nullptr;
        b2Body* other = nullptr;  // the connected body's, or the world's
        Vec2 ownAnchor{};
        Vec2 otherAnchor{};
    };
    virtual b2Joint* create(b2World& world, const Frame& frame) = 0;
    // Called once the Box2D joint exists (settings made before it apply here).
    virtual void created() {}
    b2Joint* box2dJoint() const { return rt_.joint; }
    // Setters that need the joint made anew call this.
    void rebuild() { rt_.dirty = true; }
    // Takes the auto-configured values anew at the next creation.
    void reconfigure() { autoPending_ = true; }
    bool autoPending() const { return autoPending_; }

private:
    friend class Physics;
    friend class ContactRecorder;

    // Box2D state of this component; a copy starts without any.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        Physics* physics = nullptr;
        b2Joint* joint = nullptr;
        b2Body* ownBody = nullptr;
        b2Body* otherBody = nullptr;
        bool dirty = false;
        bool warnedNoBody = false;
    };

    Handle<Rigidbody> connected_;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool autoPending_ = true;
    Runtime rt_;
};

}  // namespace engine
