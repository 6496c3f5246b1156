#pragma once
// The drive's camera: it finds the car a moment after the start and then
// keeps it at a fixed point of the screen (30 % of the width, half the
// height), moving after everything else has moved.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class SmoothFollow2D : public engine::Behaviour<SmoothFollow2D> {
public:
    engine::Vec2 position{0.3f, 0.5f};  // where the target is held, in viewport units

    void start() override;
    void lateUpdate() override;

    engine::Object* followed() const { return target.get(); }

private:
    engine::Sequence FindTarget();
    engine::Vec3 velocity{};  // smoothing state
    engine::Handle<engine::Object> target;
    std::string targetTag = "Car";
};
