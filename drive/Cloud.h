#pragma once
// A cloud over the test-drive road: it drifts left at its own slow speed
// and comes round again from the right.
#include "platform/Object.h"

class Cloud : public engine::Behaviour<Cloud> {
public:
    void start() override;
    void update() override;

private:
    float speed = 0;  // world units per second, 1.0 to 1.9
    engine::Vec3 move{};
};
