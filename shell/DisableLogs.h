#pragma once
// Switches the game's log on or off for the rest of the run when it starts.
#include "platform/Component.h"

class DisableLogs : public engine::Behaviour<DisableLogs> {
public:
    bool ShowLogs = true;
    void start() override { log().setEnabled(ShowLogs); }
};
