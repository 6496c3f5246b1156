#pragma once
// Keeps the drive car's tilt as continuous angles (whole turns counted, so a
// loop reads 360 and not 0) and pushes the car back toward upright once it
// leans more than 40 degrees either way.
#include "platform/Component.h"
#include "platform/Object.h"

class EulerGet : public engine::Behaviour<EulerGet> {
public:
    double EulerX = 0, EulerY = 0, EulerZ = 0;  // degrees, whole turns included
    double eularSimple = 0;                     // EulerZ folded into [0, 360)

    void update() override;

private:
    // One axis: the angle from radians, unwrapped against the last one.
    static double unwrap(double radians, double& last, double& pass);

    double last_euler_x = 0, last_euler_y = 0, last_euler_z = 0;
    double euler_x_360_pass = 0, euler_y_360_pass = 0, euler_z_360_pass = 0;
};
