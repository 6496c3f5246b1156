/*
 * Keeps an outline and hands it over as one polygon shape with the collider's offset already added
 * to every point; a new outline reports shapeChanged().
 */
#include "platform/physics/PolygonCollider.h"

namespace engine {

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider::describeShapes(std::vector<ColliderShape>& out) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points.reserve(points_.size());
    for (Vec2 p : points_) shape.points.push_back(p + offset());
    out.push_back(std::move(shape));
}

}  // namespace engine
