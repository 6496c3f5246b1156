#pragma once
// The 2D physics subsystem: owns the Box2D world and steps it at the
// engine's fixed step. Each step runs in this order:
//   1. sync: bodies of enabled Rigidbody components and shapes of enabled
//      colliders are made; a body whose object was moved by code since the
//      last step (its transform differs from the pose written back then) is
//      put where the transform says; shapes follow changed scales, sizes
//      and offsets; joints are made once both of their bodies exist;
//   2. the Box2D step;
//   3. dynamic and kinematic bodies write their pose back to their
//      transforms (parents before children);
//   4. trigger overlaps are found (our own pass, so stay is reported every
//      step the overlap lasts);
//   5. contacts are handed to the components of both objects (and of the
//      Rigidbody's object when the collider sits on a child): solid ones as
//      collision enter/exit with the relative velocity, then triggers as
//      exit, enter and stay. Nothing of the game runs inside Box2D's calls.
// A time scale of 0 runs no fixed steps, so everything holds still. Given
// the same inputs the results are the same, bit for bit.
//
// It is also the event system's source of world hits: pointer events reach
// the objects of colliders (triggers too) under the pointer; the event
// system orders them front first by their drawables' sorting.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Subsystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/WorldHitSource.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider;
class ContactRecorder;
class Engine;
class Joint;
class Rigidbody;
struct Affine2;

struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};  // world units per second squared
    int velocityIterations = 8;
    int positionIterations = 3;
};

struct QueryFilter {
    uint32_t layerMask = 0xffffffffu;  // bit n: colliders whose object is on layer n
    bool hitTriggers = true;
};

class Physics : public Subsystem, public WorldHitSource {
public:
    explicit Physics(Engine& engine, PhysicsSettings settings = {});
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void physicsStep(float dt) override;
    // WorldHitSource: every collider holding the point, on the camera's layers.
    void hitTest(Vec2 worldPoint, unsigned layerMask, std::vector<WorldHit>& out) override;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    // Colliders on the two layers neither collide nor trigger each other.
    // Layers are read when two colliders first meet.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layersCollide(int layerA, int layerB) const;

    // Contacts name both colliders: when one of them is destroyed while they
    // touch, the other hears no exit (disabling tells both).
    //
    // Queries see the transforms as they are now (they sync first). A ray
    // that starts inside a collider does not hit that collider; edges are
    // hit from both sides. A zero direction or distance asks for the
    // colliders at the origin, as overlapPointAll.
    static constexpr float kUnlimited = 1e5f;
    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                       const QueryFilter& filter = {});
    // Every collider on the ray once (its nearest hit), nearest first.
    std::vector<RaycastHit> raycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                       const QueryFilter& filter = {});
    // Colliders holding the point (edges hold none), by world z of their
    // objects (lowest first), then by the order they were enabled.
    Collider* overlapPoint(Vec2 point, const QueryFilter& filter = {});
    std::vector<Collider*> overlapPointAll(Vec2 point, const QueryFilter& filter = {});
    // Colliders touching the circle, in the same order.
    std::vector<Collider*> overlapCircle(Vec2 center, float radius, const QueryFilter& filter = {});

    // Brings bodies, shapes and joints up to date with the transforms now.
    void syncTransforms();

    b2World& world() { return *world_; }
    int bodyCount() const;  // Box2D bodies, the world's fixed anchor included

private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;
    friend class ContactRecorder;

    struct TriggerPair {
        uint64_t key = 0;
        Handle<Collider> first;  // lower enabling order
        Handle<Collider> second;
    };

    void joinEventSystem();
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Joint& joint);
    void remove(Joint& joint);

    void createBody(Rigidbody& rb);
    void destroyBody(Rigidbody& rb);
    Rigidbody* ownerFor(const Collider& collider) const;
    void attach(Collider& collider);
    void detach(Collider& collider);
    void buildFixtures(Collider& collider, const Affine2& placed);
    void syncJoints();
    void createJoint(Joint& joint, Rigidbody& own);
    void destroyJoint(Joint& joint);
    void writeBack();
    std::vector<TriggerPair> findTriggerPairs();
    void deliverCollisions();
    void deliverTriggers(std::vector<TriggerPair> now);
    bool queryAccepts(const b2Fixture& fixture, const QueryFilter& filter) const;
    void sortByDepth(std::vector<Collider*>& found) const;

    Engine& engine_;
    PhysicsSettings settings_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // the world's fixed anchor for joints without a connected body
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::vector<TriggerPair> triggerPairs_;  // overlapping after the last step, by key
    uint32_t nextSerial_ = 1;
    bool bindingsDirty_ = false;  // a Rigidbody came or went: colliders may change owner
    uint32_t ignoredLayers_[32] = {};
    bool hitSourceJoined_ = false;
};

}  // namespace engine
