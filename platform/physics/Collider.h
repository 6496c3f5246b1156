#pragma once
// Base of the 2D colliders: the shape an object has for contacts, triggers,
// queries and pointer hit tests. A collider belongs to the nearest enabled
// Rigidbody on its object or above it; without one it is a static shape
// that follows its object's transform. Sizes are in the object's local
// units, so the object's world scale (a UI canvas's included) scales them.
//
// Contacts need a Rigidbody on at least one side that is not static: two
// bare colliders never report each other (a trigger moved by code needs a
// kinematic Rigidbody to notice static colliders).
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/Affine2.h"
#include "platform/physics/ColliderShape.h"

class b2Body;
class b2Fixture;

namespace engine {

class Physics;
class Rigidbody;

class Collider : public Component {
public:
    // A trigger reports overlaps (enter, stay every physics step, exit)
    // instead of pushing things apart.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // Shift of the shape in the object's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    Rigidbody* attachedRigidbody() const { return rt_.rigidbody; }
    // Whether the collider's shape (as of the last physics sync) holds the
    // world point; edges hold no points.
    bool overlapPoint(Vec2 worldPoint) const;
    // World bounds of the shape as of the last physics sync; zero size when
    // it has none in the world.
    Rect bounds() const;
    // Whether the collider has shapes in the physics world now.
    bool isInWorld() const { return !rt_.fixtures.empty(); }
    // Its Box2D shapes now (none before the first sync after enabling). A
    // two-sided edge is two chains, one each way.
    const std::vector<b2Fixture*>& fixtures() const { return rt_.fixtures; }

    void onEnable() final;
    void onDisable() final;

protected:
    // The collider's outline in local units, offset included.
    virtual void describeShapes(std::vector<ColliderShape>& out) const = 0;
    // Derived setters call this when the outline changed; the shapes are
    // rebuilt at the next physics sync.
    void shapeChanged() { rt_.dirty = true; }

private:
    friend class Physics;
    friend class ContactRecorder;

    // Box2D state of this component; a copy starts without any.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
        Physics* physics = nullptr;
        uint32_t serial = 0;             // order of enabling, for stable contact order
        b2Body* body = nullptr;          // the body the fixtures are on
        bool ownsBody = false;           // a static body of its own (no Rigidbody)
        Rigidbody* rigidbody = nullptr;  // the Rigidbody owning body, if any
        std::vector<b2Fixture*> fixtures;
        Affine2 placed{};  // collider-local -> body frame, as the shapes were built
        bool dirty = true;
        bool warnedDegenerate = false;
    };

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Runtime rt_;
};

}  // namespace engine
