#pragma once
// A circle in its object's local space that the pointer can hit (a stand-in
// for circle colliders). The radius follows the object's largest scale.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/WorldHitSource.h"

namespace engine {

class CircleHitArea : public Behaviour<CircleHitArea>, public WorldHitSource {
public:
    float radius = 0.5f;  // local units
    Vec2 offset{0, 0};

    void onEnable() override;
    void onDisable() override;
    void hitTest(Vec2 worldPoint, unsigned layerMask, std::vector<WorldHit>& out) override;
    bool contains(Vec2 worldPoint) const;
};

}  // namespace engine
