/*
 * Turns pointer events into a visual state and fades a graphic's tint towards that state's colour.
 * The handlers just flip two flags; update derives the state afresh each time, so a change of the
 * interactable flag or of a canvas group needs no notification. applyTint picks the target and
 * restarts the fade when it changes, and update then advances it.
 */
#include "platform/ui/Selectable.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = object().getComponent<Graphic>();
    applyTint(true);
}

bool Selectable::isInteractable() const {
    return interactable && CanvasGroup::interactableOf(object());
}

// The order matters: Disabled wins over the pointer, and Pressed needs both flags, so a press that
// slides off shows Normal and turns Pressed again on return.
SelectionState Selectable::currentState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

unsigned Selectable::pointerEventMask() const {
    return kPointerDown | kPointerUp | kPointerEnter | kPointerExit;
}

void Selectable::onPointerDown(PointerEvent&) {
    pointerDown_ = true;
}
void Selectable::onPointerUp(PointerEvent&) {
    pointerDown_ = false;
}
void Selectable::onPointerEnter(PointerEvent&) {
    pointerInside_ = true;
}
void Selectable::onPointerExit(PointerEvent&) {
    pointerInside_ = false;
}

void Selectable::onDisable() {
    // Cleared so that the control does not come back still pressed or highlighted.
    pointerDown_ = pointerInside_ = false;
    applyTint(true);
}

Graphic* Selectable::tintTarget() const {
    return targetGraphic.get();
}

void Selectable::applyTint(bool instant) {
    Graphic* g = tintTarget();
    if (!g || transition != SelectionTransition::ColorTint) return;
    Color to;
    switch (currentState()) {
        case SelectionState::Normal:
            to = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            to = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            to = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            to = colors.disabledColor;
            break;
    }
    to = {to.r * colors.colorMultiplier, to.g * colors.colorMultiplier,
          to.b * colors.colorMultiplier, to.a * colors.colorMultiplier};
    if (instant || colors.fadeDuration <= 0) {
        g->transitionTint = tintTo_ = tintFrom_ = to;
        // Far beyond a usual fade time, so update treats the fade as finished.
        tintElapsed_ = 1e9f;
        return;
    }
    // An unchanged target leaves the running fade alone. A new one starts from the tint now shown,
    // so reversing halfway causes no jump.
    if (!(to == tintTo_)) {
        tintFrom_ = g->transitionTint;
        tintTo_ = to;
        tintElapsed_ = 0;
    }
}

void Selectable::update() {
    applyTint(false);
    Graphic* g = tintTarget();
    if (!g || transition != SelectionTransition::ColorTint) return;
    if (tintElapsed_ < colors.fadeDuration) {
        tintElapsed_ += time().unscaledDeltaTime;
        // With a fade of 0.1 s, 0.025 s is a quarter of the way; the clamp covers the last frame
        // running over.
        g->transitionTint =
            Color::lerp(tintFrom_, tintTo_, clamp01(tintElapsed_ / colors.fadeDuration));
    } else {
        g->transitionTint = tintTo_;
    }
}

}  // namespace engine
