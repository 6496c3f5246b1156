#include "wash/PedalPress.h"

#include "platform/Object.h"
#include "platform/anim/Animator.h"

namespace {
// The pedal goes down under the finger, where its animator has the pressed look.
void pressedLook(engine::Object& o, bool down) {
    if (auto* anim = o.getComponent<engine::Animator>(); anim && anim->hasParameter("bPointerIn"))
        anim->setBool("bPointerIn", down);
}
}  // namespace

void PedalPress::onPointerDown(engine::PointerEvent&) {
    pressedLook(object(), true);
    if (target && !onDown.empty()) target->callMethod(onDown);
}

void PedalPress::onPointerUp(engine::PointerEvent&) {
    pressedLook(object(), false);
    if (target && !onUp.empty()) target->callMethod(onUp);
}
