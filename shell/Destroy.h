#pragma once
// Removes its own object a fixed time after it starts.
#include "platform/Component.h"
#include "platform/Scene.h"

class Destroy : public engine::Behaviour<Destroy> {
public:
    float time = 0;  // seconds

    void start() override { scene().destroy(object(), time); }
};
