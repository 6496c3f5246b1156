#include "drive/EulerGet.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr double kDegrees = 57.295780181884766;
constexpr float kRightingTorque = 160;
}  // namespace

double EulerGet::unwrap(double radians, double& last, double& pass) {
    double angle = radians * kDegrees + pass * 360;
    if (std::abs(float(last - angle)) > 180) {
        pass += last - angle > 0 ? 1 : -1;
        angle = radians * kDegrees + pass * 360;
    }
    last = angle;
    return angle;
}

void EulerGet::update() {
    // The angles of a rotation matrix built from the quaternion's parts in the
    // order z, x, y, w; for a car that only rolls in the screen's plane, x and
    // y stay 0 and z is its turn.
    const engine::Quat q = transform().localRotation();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double a0 = std::asin(std::clamp(-2 * (qz * qy - qx * qw), -1.0, 1.0));
    const double a1 = std::atan2(2 * (qz * qx + qy * qw), 1 - 2 * (qx * qx + qy * qy));
    const double a2 = std::atan2(2 * (qz * qw + qx * qy), 1 - 2 * (qz * qz + qx * qx));
    EulerX = unwrap(a0, last_euler_x, euler_x_360_pass);
    EulerY = unwrap(a1, last_euler_y, euler_y_360_pass);
    EulerZ = unwrap(a2, last_euler_z, euler_z_360_pass);

    eularSimple = std::fmod(EulerZ, 360.0);
    if (EulerZ < 0) eularSimple += 360;

    auto* rb = getComponent<engine::Rigidbody>();
    if (!rb) return;
    if (eularSimple >= 40 && eularSimple <= 180)
        rb->addTorque(-kRightingTorque);
    else if (eularSimple > 180 && eularSimple <= 320)
        rb->addTorque(kRightingTorque);
}
