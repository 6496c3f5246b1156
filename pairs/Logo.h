#pragma once
// The pairs game's title screen: after a moment it opens the game's "Main".
#include "platform/Component.h"

class Logo : public engine::Behaviour<Logo> {
public:
    float sleepTime = 5;  // seconds on the title

    void start() override;
    engine::Sequence LoadMainAfterSleep();

    const engine::MethodTable& methods() const override;
};
