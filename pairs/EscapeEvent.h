#pragma once
// The back key of a pairs scene: it loads the scene named here (the board
// sets "Levels", or "Missions" for a mission played as one level), or, on a
// screen that leaves the application, asks through "ExitConfirmDialog".
// The scene also carries a BackKeyOwner, so the app-wide back key stays out.
#include <string>

#include "platform/Component.h"

class EscapeEvent : public engine::Behaviour<EscapeEvent> {
public:
    std::string sceneName;             // loaded in the background; nothing when empty
    bool leaveTheApplication = false;  // ask whether to quit instead

    void update() override;
    // What the key does; the screen's own back button does the same.
    void Back();
};
