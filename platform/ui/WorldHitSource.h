#pragma once
// Things in the world the pointer can hit (colliders). The event system asks
// every registered source with the pointer's world point on the main
// camera's view; sources append what contains the point. The sorting of the
// results (layer, order, depth) comes from the Drawable on the hit object
// when the source leaves it unset.
#include <vector>

#include "platform/Math.h"

namespace engine {

class Object;
class Component;

struct WorldHit {
    Object* object = nullptr;
    Component* source = nullptr;  // the collider or hit area, if any
    Vec3 point;                   // world point of the hit
    bool hasSorting = false;      // false: the event system finds it
    int sortingLayer = 0;         // back-to-front layer position
    int sortingOrder = 0;
};

class WorldHitSource {
public:
    virtual ~WorldHitSource() = default;
    // worldPoint: the pointer on the camera's view plane (z is not used).
    // layerMask: bit per Object::layer the camera sees.
    virtual void hitTest(Vec2 worldPoint, unsigned layerMask, std::vector<WorldHit>& out) = 0;
};

}  // namespace engine
