#pragma once
// The back key of a pairs scene: it loads the scene named here (the board
// sets "Levels", or "Missions" for a mission played as one level).
#include <string>

#include "platform/Component.h"

class EscapeEvent : public engine::Behaviour<EscapeEvent> {
public:
    std::string sceneName;  // loaded in the background; nothing when empty

    void update() override;
};
