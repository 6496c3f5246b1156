#pragma once
// A filled polygon from an outline of points in the object's local units.
// Any winding; concave outlines and ones of more than eight points are
// split into convex pieces.
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class PolygonCollider : public Behaviour<PolygonCollider, Collider> {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

protected:
    void describeShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
