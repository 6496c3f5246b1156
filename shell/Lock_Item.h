#pragma once
// The lock over a car button of the car selection. Every car is free, so it
// lets its button work and takes itself away as soon as the screen starts.
#include "platform/Component.h"

class Lock_Item : public engine::Behaviour<Lock_Item> {
public:
    void start() override;
};
