#pragma once
// The back key in the drive: on the main camera, it answers the key's
// "btnPauseClick" by pausing the run, and by going on again when the pause
// menu is already up.
#include "platform/Component.h"
#include "platform/Object.h"

class Pause;

class PauseKey : public engine::Behaviour<PauseKey> {
public:
    engine::Handle<Pause> pause;

    void start() override;
    void btnPauseClick();
    const engine::MethodTable& methods() const override;
};
