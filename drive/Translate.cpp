#include "drive/Translate.h"

void Translate::update() {
    engine::Transform& t = transform();
    t.setPosition(t.position() + t.transformDirection({0, 10 * time().deltaTime, 0}));
}
