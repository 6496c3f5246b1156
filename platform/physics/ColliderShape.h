#pragma once
// One piece of a collider's outline in the collider object's local units,
// before it is placed on a body. Colliders describe themselves with these;
// the physics layer turns them into Box2D shapes.
#include <vector>

#include "platform/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Circle;
    Vec2 center{};             // circles
    float radius = 0;          // circles, local units
    std::vector<Vec2> points;  // polygon outline (any winding, may be concave) or chain path
    bool oneSided = false;     // chains: only the upper side collides
};

}  // namespace engine
