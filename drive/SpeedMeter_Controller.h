#pragma once
// The speedometer's needle: turned 4 degrees clockwise per unit of the car's
// speed (counter-clockwise while reversing), once the start point lets the
// car be read.
#include "platform/Component.h"
#include "platform/Object.h"

class SpeedMeter_Controller : public engine::Behaviour<SpeedMeter_Controller> {
public:
    static constexpr float kDegreesPerUnit = -4;

    engine::Handle<engine::Object> needleTransform;

    // Gas held, brake pressed, pedal let go: each points the needle at the speed.
    void SpeedUp() { pointNeedle(); }
    void SpeedDown() { pointNeedle(); }
    void SpeedRelease() { pointNeedle(); }

private:
    void pointNeedle();
    float CheckSpeedo = 0;  // the car speed read last
};
