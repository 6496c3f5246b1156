/*
 * Tests the pointer against a rectangle by moving the point into the object's local space, so
 * rotation and scale need no extra care, and offers itself to the EventSystem while enabled.
 */
#include "platform/ui/BoxHitArea.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void BoxHitArea::onEnable() {
    if (auto* es = engine().subsystem<EventSystem>()) es->addWorldHitSource(*this);
}

void BoxHitArea::onDisable() {
    if (auto* es = engine().subsystem<EventSystem>()) es->removeWorldHitSource(*this);
}

bool BoxHitArea::contains(Vec2 worldPoint) const {
    // The plane of the object, seen straight along z.
    Vec3 local =
        transform().inverseTransformPoint({worldPoint.x, worldPoint.y, transform().position().z});
    // Edges count as inside: size.x 2 with offset.x 0.5 covers local x from -0.5 to 1.5.
    return std::abs(local.x - offset.x) <= size.x * 0.5f &&
           std::abs(local.y - offset.y) <= size.y * 0.5f;
}

void BoxHitArea::hitTest(Vec2 worldPoint, unsigned layerMask, std::vector<WorldHit>& out) {
    // Masking with 31 keeps the shift within a 32-bit mask.
    if (!isActiveAndEnabled() || !((layerMask >> (object().layer & 31)) & 1u)) return;
    if (!contains(worldPoint)) return;
    out.push_back({&object(), this, {worldPoint.x, worldPoint.y, transform().position().z}});
}

}  // namespace engine
