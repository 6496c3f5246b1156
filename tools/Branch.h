#pragma once
// A small branch stuck to the car. Once the shears cut it, it jumps up and
// falls out of the picture, then is gone.
#include "platform/Component.h"

namespace engine {
class RectTransform;
}

class Branch : public engine::Behaviour<Branch> {
public:
    engine::Handle<engine::RectTransform> rect;  // its own rectangle
    bool bCut = false;                           // cut and falling
    float speedx = 1;                            // anchored units per physics step
    float speedy = 1;                            // anchored units per physics step
    float gravity = -0.2f;                       // change of speedy per physics step

    // Anchored y below which a falling branch is out of the picture.
    static constexpr float kGoneBelow = -500;

    void start() override;
    void fixedUpdate() override;
};
