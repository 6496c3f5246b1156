#pragma once
// Moves its object upward along its own axes, 10 units a second.
#include "platform/Object.h"

class Translate : public engine::Behaviour<Translate> {
public:
    void update() override;
};
