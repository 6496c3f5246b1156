#pragma once
// A control held down rather than tapped (the test drive's gas pedal): calls
// one method of its target by name when a finger goes down on it and another
// when the finger comes up.
#include <string>

#include "platform/Component.h"

class PedalPress : public engine::Behaviour<PedalPress> {
public:
    engine::Handle<engine::Component> target;
    std::string onDown;
    std::string onUp;

    bool handlesPointer() const override { return true; }
    void onPointerDown(engine::PointerEvent& e) override;
    void onPointerUp(engine::PointerEvent& e) override;
};
