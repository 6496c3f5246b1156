#pragma once
// The answer of a ray query: which collider the ray met, where, and how far
// along. A default value (no collider) means nothing was hit.
#include "platform/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{};        // world position of the hit
    Vec2 normal{};       // unit surface normal, facing the ray's origin
    float distance = 0;  // world units from the origin
    float fraction = 0;  // 0 to 1 along the queried length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody* rigidbody() const;
};

}  // namespace engine
