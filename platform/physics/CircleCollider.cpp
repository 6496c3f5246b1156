/*
 * Describes one circle centred on the offset; a new radius only marks the shape dirty and leaves
 * the present fixtures as they are.
 */
#include "platform/physics/CircleCollider.h"

namespace engine {

void CircleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CircleCollider::describeShapes(std::vector<ColliderShape>& out) const {
    ColliderShape circle;
    circle.kind = ColliderShape::Kind::Circle;
    circle.center = offset();
    circle.radius = radius_;
    out.push_back(std::move(circle));
}

}  // namespace engine
