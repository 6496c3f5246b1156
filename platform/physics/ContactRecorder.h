#pragma once
// Box2D's listeners for the physics layer. Inside Box2D's callbacks it only
// writes down what happened (no game code may run while the world is
// locked); the Physics subsystem hands the net changes to components after
// the step. It also filters pairs (triggers and ignored layers never make
// Box2D contacts) and hears of joints Box2D removes with their bodies.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace engine {

class Physics;

// Pairs of colliders are keyed by their enabling order, the lower first.
inline uint64_t colliderPairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

// The net change of one collider pair's solid contact since the last
// delivery. A shape rebuilt under a lasting contact ends and begins again in
// one batch and nets out.
struct CollisionChange {
    uint64_t key = 0;
    Handle<Collider> first;  // lower enabling order
    Handle<Collider> second;
    bool wasTouching = false;
    bool began = false;
    Vec2 relativeVelocity{};           // second's velocity minus first's, when it began
    std::vector<ContactPoint> points;  // normals pointing from first towards second
};

class ContactRecorder : public b2ContactListener,
                        public b2ContactFilter,
                        public b2DestructionListener {
public:
    explicit ContactRecorder(Physics& physics) : physics_(physics) {}

    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    bool touching(uint64_t key) const { return touchCount_.count(key) != 0; }
    // The changes since the last call, in the order Box2D reported them.
    std::vector<CollisionChange> take();

private:
    CollisionChange& change(uint64_t key, Collider& first, Collider& second);

    Physics& physics_;
    std::map<uint64_t, int>
        touchCount_;  // touching Box2D contacts per pair (a chain gives several)
    std::vector<CollisionChange> changes_;
    std::unordered_map<uint64_t, size_t> changeIndex_;
};

}  // namespace engine
