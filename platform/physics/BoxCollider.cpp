/*
 * Describes the box as a four-corner polygon around the offset; a new size only marks the shape
 * dirty, and the outline is read again later.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::setSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider::describeShapes(std::vector<ColliderShape>& out) const {
    // Halves of the absolute size, so {-2, 1} gives hx 1 and hy 0.5.
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vec2 c = offset();
    ColliderShape box;
    box.kind = ColliderShape::Kind::Polygon;
    box.points = {c + Vec2{-hx, -hy}, c + Vec2{hx, -hy}, c + Vec2{hx, hy}, c + Vec2{-hx, hy}};
    out.push_back(std::move(box));
}

}  // namespace engine
