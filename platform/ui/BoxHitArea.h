#pragma once
// A rectangle in its object's local space that the pointer can hit: a
// simple world hit target until physics colliders take over.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/WorldHitSource.h"

namespace engine {

class BoxHitArea : public Behaviour<BoxHitArea>, public WorldHitSource {
public:
    Vec2 size{1, 1};  // local units
    Vec2 offset{0, 0};

    void onEnable() override;
    void onDisable() override;
    void hitTest(Vec2 worldPoint, unsigned layerMask, std::vector<WorldHit>& out) override;
    bool contains(Vec2 worldPoint) const;
};

}  // namespace engine
