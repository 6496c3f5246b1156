#include "wash/PedalPress.h"

void PedalPress::onPointerDown(engine::PointerEvent&) {
    if (target && !onDown.empty()) target->callMethod(onDown);
}

void PedalPress::onPointerUp(engine::PointerEvent&) {
    if (target && !onUp.empty()) target->callMethod(onUp);
}
