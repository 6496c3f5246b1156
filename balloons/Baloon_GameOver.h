#pragma once
// The game-over trigger: when the object tagged "Player" reaches it, the
// balloons stop, the result panel comes up and is filled a moment later.
#include "platform/Component.h"

class Baloon_GameOver : public engine::Behaviour<Baloon_GameOver> {
public:
    engine::Handle<engine::Object> GameOver;    // the result panel
    engine::Handle<engine::Object> GameOverbg;  // its background

    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence ShowResult();
};
