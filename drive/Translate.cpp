/*
 * Scales each step by the frame time, so speed does not depend on frame rate.
 */
#include "drive/Translate.h"

#include "platform/Engine.h"
#include "platform/Object.h"

void Translate::update() {
    engine::Transform& t = transform();
    t.setPosition(t.position() + t.transformDirection({0, 10 * time().deltaTime, 0}));
}
