#pragma once
// An on/off control: a tap flips isOn, shows or hides its check graphic and
// tells the listeners. Toggles in a group allow only one on at a time.
#include "platform/Handle.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable> {
public:
    Handle<Graphic> graphic;  // shown while on
    Handle<ToggleGroup> group;
    Listeners<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on, bool notify = true);

    unsigned pointerEventMask() const override;
    void onPointerClick(PointerEvent& e) override;
    void start() override;

private:
    void showGraphic();
    bool isOn_ = true;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Behaviour<ToggleGroup> {
public:
    bool allowSwitchOff = false;
    void notifyOn(Toggle& on);
    bool canSwitchOff(const Toggle& t) const;
};

}  // namespace engine
