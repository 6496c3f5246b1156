/*
 * Turns a pointer click or a call to press() into onClick, provided the button is active and
 * interactable.
 */
#include "platform/ui/Button.h"

namespace engine {

unsigned Button::pointerEventMask() const {
    return Selectable::pointerEventMask() | kPointerClick;
}

void Button::onPointerClick(PointerEvent&) {
    press();
}

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

}  // namespace engine
