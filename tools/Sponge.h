#pragma once
// The sponge: rubbed over the car, it covers it in soap bubbles.
#include "platform/Engine.h"

class Sponge : public engine::Behaviour<Sponge> {
public:
    bool bDrag = false;  // a drag of the sponge is in progress
};
