#pragma once
// A balloon rising straight up at its own speed.
#include "platform/Component.h"

class Baloon_Moved : public engine::Behaviour<Baloon_Moved> {
public:
    float speed = 2.4f;  // world units per second

    void update() override;
};
