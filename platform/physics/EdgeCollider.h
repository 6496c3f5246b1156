#pragma once
// An open line of points (terrain, walls) in the object's local units. It
// collides on both sides by default, with smooth joins between segments so
// wheels roll over them without bumps. oneSided keeps only the upper side
// (the side above a path going left to right in local space), which halves
// the contact work of a long terrain; the point order does not matter.
// Edges hold no area: point queries never find them, rays do.
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class EdgeCollider : public Behaviour<EdgeCollider, Collider> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    bool oneSided() const { return oneSided_; }
    void setOneSided(bool on);

protected:
    void describeShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool oneSided_ = false;
};

}  // namespace engine
