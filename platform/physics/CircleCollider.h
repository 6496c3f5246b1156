#pragma once
// A circle of a radius in the object's local units (scaled by the larger of
// the object's world scale axes).
#include "platform/physics/Collider.h"

namespace engine {

class CircleCollider : public Behaviour<CircleCollider, Collider> {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void describeShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
