#pragma once
// What a component hears about a solid contact: the collider it touched, its
// own collider, and how fast the two met. Valid only during the call.
#include <vector>

#include "platform/Math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
    Vec2 point{};          // world position
    Vec2 normal{};         // unit, pointing from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;     // the other object's collider
    Collider* ownCollider = nullptr;  // the collider of the object being told
    // Linear velocity of the other body minus this one's, world units per
    // second, when the contact began (or, for an exit, when it ended).
    Vec2 relativeVelocity{};
    std::vector<ContactPoint> contacts;  // empty on exit

    Object& object() const;        // the other collider's object
    Rigidbody* rigidbody() const;  // the other collider's body; null when it has none
};

}  // namespace engine
