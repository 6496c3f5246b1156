/*
 * Flips a toggle, keeps its graphic in step and applies the group's rule. Turning one on makes the
 * group switch its other members off through setIsOn(), so their listeners hear of it before those
 * of the toggle turned on.
 */
#include "platform/ui/Toggle.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Graphic.h"

namespace engine {

unsigned Toggle::pointerEventMask() const {
    return Selectable::pointerEventMask() | kPointerClick;
}

void Toggle::start() {
    showGraphic();
}

void Toggle::onPointerClick(PointerEvent&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    if (isOn_ && group && !group->canSwitchOff(*this)) return;
    setIsOn(!isOn_);
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // Only switching on reaches the group, so the setIsOn(false) calls it makes don't come back
    // here.
    if (on && group) group->notifyOn(*this);
    showGraphic();
    if (notify) onValueChanged.invoke(on);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void ToggleGroup::notifyOn(Toggle& on) {
    for (Toggle* t : scene().findObjectsOfType<Toggle>(true))
        if (t != &on && t->group.get() == this && t->isOn()) t->setIsOn(false);
}

bool ToggleGroup::canSwitchOff(const Toggle& t) const {
    if (allowSwitchOff) return true;
    for (Toggle* other : scene().findObjectsOfType<Toggle>(true))
        if (other != &t && other->group.get() == this && other->isOn()) return true;
    return false;
}

}  // namespace engine
