/*
 * Moves the bush left at 7 units a second and wraps it round.
 */
#include "drive/Bush.h"

#include "platform/Engine.h"
#include "platform/Object.h"

void Bush::start() {
    speed = 7;
    move = {speed, 0, 0};
}

void Bush::update() {
    engine::Transform& t = transform();
    engine::Vec3 p = t.position() - move * time().deltaTime;
    // Adding 36 keeps the overshoot: -15.1 becomes 20.9.
    if (p.x < -15) p.x += 36;
    t.setPosition(p);
}
