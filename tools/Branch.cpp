/*
 * Moves a branch by its speeds at each physics step once bCut is set, and destroys its object
 * below kGoneBelow.
 */
#include "tools/Branch.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

void Branch::start() {
    rect = getComponent<engine::RectTransform>();
    speedx = float(random().range(-2, 2));  // a whole number from -2 to 1
    speedy = 3;
}

void Branch::fixedUpdate() {
    if (!bCut || !rect) return;
    // Gravity comes first, so the first step rises 2.8, not 3.
    speedy += gravity;
    rect->setAnchoredPosition(rect->anchoredPosition() + engine::Vec2{speedx, speedy});
    if (rect->anchoredPosition().y < kGoneBelow && !object().isDestroyPending())
        scene().destroy(object());
}
