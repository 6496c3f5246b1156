#pragma once
// A bush by the test-drive road: it passes the car to the left and comes
// round again from the right.
#include "platform/Object.h"

class Bush : public engine::Behaviour<Bush> {
public:
    void start() override;
    void update() override;

private:
    float speed = 0;  // world units per second
    engine::Vec3 move{};
};
