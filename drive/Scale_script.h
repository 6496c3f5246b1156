#pragma once
// Makes a UI element pulse (scale) and wobble (turn) for ever, to draw the eye.
#include "platform/Object.h"

class Scale_script : public engine::Behaviour<Scale_script> {
public:
    engine::Vec2 scale_pos{0, 0};  // the scale to pulse to; (0, 0): no pulse
    float rot_z = 0;               // degrees of wobble about z; 0: none

    void start() override;
};
