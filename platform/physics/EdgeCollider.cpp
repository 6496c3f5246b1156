/*
 * Describes a polyline as one chain shape with the collider's offset added to the points, and
 * calls shapeChanged when the points are set or the one-sided flag really changes.
 */
#include "platform/physics/EdgeCollider.h"

namespace engine {

void EdgeCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider::setOneSided(bool on) {
    if (on == oneSided_) return;
    oneSided_ = on;
    shapeChanged();
}

void EdgeCollider::describeShapes(std::vector<ColliderShape>& out) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Chain;
    shape.oneSided = oneSided_;
    shape.points.reserve(points_.size());
    for (Vec2 p : points_) shape.points.push_back(p + offset());
    out.push_back(std::move(shape));
}

}  // namespace engine
