/*
 * Tests the pointer against a circle in world space, with the centre moved by the object's
 * transform, and offers itself to the EventSystem while enabled.
 */
#include "platform/ui/CircleHitArea.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void CircleHitArea::onEnable() {
    if (auto* es = engine().subsystem<EventSystem>()) es->addWorldHitSource(*this);
}

void CircleHitArea::onDisable() {
    if (auto* es = engine().subsystem<EventSystem>()) es->removeWorldHitSource(*this);
}

bool CircleHitArea::contains(Vec2 worldPoint) const {
    Vec3 s = transform().lossyScale();
    // The circle stays round under uneven scale: radius 0.5 at scale (2, -3) reaches 1.5 units.
    // The absolute value keeps mirrored objects hittable.
    float scale = std::max(std::abs(s.x), std::abs(s.y));
    Vec3 centre = transform().transformPoint({offset.x, offset.y, 0});
    return Vec2::distance(centre.xy(), worldPoint) <= radius * scale;
}

void CircleHitArea::hitTest(Vec2 worldPoint, unsigned layerMask, std::vector<WorldHit>& out) {
    // Masking with 31 keeps the shift within a 32-bit mask.
    if (!isActiveAndEnabled() || !((layerMask >> (object().layer & 31)) & 1u)) return;
    if (!contains(worldPoint)) return;
    out.push_back({&object(), this, {worldPoint.x, worldPoint.y, transform().position().z}});
}

}  // namespace engine
