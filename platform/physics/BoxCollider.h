#pragma once
// A rectangle of a size in the object's local units, centred on the offset.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    void describeShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
