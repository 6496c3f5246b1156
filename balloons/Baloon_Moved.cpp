/*
 * Moves its object up by speed times deltaTime, whatever the frame rate.
 */
#include "balloons/Baloon_Moved.h"

#include "platform/Engine.h"
#include "platform/Object.h"

void Baloon_Moved::update() {
    engine::Vec3 p = transform().position();
    p.y += speed * time().deltaTime;
    transform().setPosition(p);
}
