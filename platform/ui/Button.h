#pragma once
// A pressable button: a tap that goes down and up on it calls the click
// listeners; a press that slides off before the release does not.
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Behaviour<Button, Selectable> {
public:
    Listeners<> onClick;

    unsigned pointerEventMask() const override;
    void onPointerClick(PointerEvent& e) override;
    // Clicks from code, as a tap would (nothing if not interactable).
    void press();
};

}  // namespace engine
