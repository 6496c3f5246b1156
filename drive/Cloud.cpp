/*
 * Drifts an object left and wraps it round.
 */
#include "drive/Cloud.h"

#include "platform/Engine.h"
#include "platform/Object.h"

void Cloud::start() {
    speed = 1 + float(random().range(0, 10)) / 10;
    move = {speed, 0, 0};
}

void Cloud::update() {
    engine::Transform& t = transform();
    engine::Vec3 p = t.position() - move * time().deltaTime;
    // Adding 36 keeps the overshoot: -13.2 becomes 22.8.
    if (p.x < -13) p.x += 36;
    t.setPosition(p);
}
