#pragma once
// The drive's pedals: pressing the gas or the brake sets the car's input,
// letting go clears it, and every frame the speedometer's needle and number
// follow the car.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Text;
}

class CarController;
class SpeedMeter_Controller;

class CarInput : public engine::Behaviour<CarInput> {
public:
    engine::Handle<::SpeedMeter_Controller> SpeedMeter_Controller;
    engine::Handle<engine::Text> SpeedText;       // the speed number
    engine::Handle<CarController> carController;  // found 0.3 s after the start

    // Pointer down on the gas, pointer down on the brake, pointer up on either.
    void Gas();
    void Brake();
    void ReleaseGasBrake();

    void start() override;
    void update() override;
    const engine::MethodTable& methods() const override;

private:
    engine::Sequence FindCar();
    void showSpeed(float factor);
    bool needleBelowRest() const;

    bool isSpeedUp = false;
    bool isSpeedDown = false;  // once pressed, stays set for the rest of the scene
    float mspeed = 0;          // the car speed last shown
};
