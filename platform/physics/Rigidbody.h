#pragma once
// A 2D physics body for its object. Colliders on the object and below it
// (down to the next Rigidbody) are its shapes. The body is made at the first
// physics step (or query) after the component is enabled and removed when it
// is disabled; between steps the object's transform and the body follow each
// other (see Physics).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;

namespace engine {

class Physics;

enum class BodyType {
    Dynamic,    // moved by forces, gravity and contacts
    Kinematic,  // moved by its velocity only; pushes dynamic bodies
    Static,     // never moves by itself
};

enum class ForceMode {
    Force,    // spread over the next physics step (newtons, or newton-metres for torque)
    Impulse,  // changes the velocity at once (newton-seconds)
};

class Rigidbody : public Behaviour<Rigidbody> {
public:
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void setIsKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

    // Mass in kilograms, independent of the colliders' sizes (a segment keeps
    // its mass when its collider is stretched). Default 1.
    float mass() const { return mass_; }
    void setMass(float kg);
    // Centre of mass as a point in the object's local space; by default the
    // centroid of the solid colliders.
    Vec2 centerOfMass() const;
    void setCenterOfMass(Vec2 localPoint);
    void resetCenterOfMass();
    Vec2 worldCenterOfMass() const;
    // Rotational inertia about the centre of mass, kg m^2; by default the
    // solid colliders' shape scaled to the mass.
    float inertia() const;
    void setInertia(float value);
    void resetInertia();

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // A body that is not simulated keeps its state but takes no part in
    // steps, contacts or queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vec2 pointVelocity(Vec2 worldPoint) const;

    // The body's pose (equal to the transform's after each step).
    Vec2 position() const;
    float rotation() const;  // degrees
    Vec2 up() const;
    Vec2 right() const;

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    bool isAwake() const;
    void wakeUp();

    // The Box2D body while it exists (null before the first step after enable).
    b2Body* body() const { return rt_.body; }

    void onEnable() final;
    void onDisable() final;

    // A transform's pose as the physics layer reads it, kept to tell a move
    // by code from the pose the layer wrote back itself.
    struct Pose {
        Vec2 position{};
        float angle = 0;  // radians
        bool operator==(const Pose&) const = default;
    };

private:
    friend class Physics;

    struct PendingPush {
        Vec2 force{};
        Vec2 point{};
        float torque = 0;
        bool atPoint = false;
        ForceMode mode = ForceMode::Force;
    };
    // Box2D state of this component; a copy starts without any.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        Physics* physics = nullptr;
        b2Body* body = nullptr;
        Pose synced{};
        bool massDirty = true;
    };

    void applySettings();
    void applyMass();
    void applyPending();

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    bool customCenter_ = false;
    Vec2 center_{};  // local point when customCenter_
    bool customInertia_ = false;
    float inertia_ = 0;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vec2 velocity_{};            // while there is no body
    float angularVelocity_ = 0;  // degrees per second, while there is no body
    std::vector<PendingPush> pending_;
    Runtime rt_;
};

}  // namespace engine
