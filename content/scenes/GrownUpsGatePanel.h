#pragma once
// The grown-ups' gate in front of every address that leaves the game.
#include "platform/Engine.h"

namespace content {

// Puts the gate in front of the platform's open-address service: an address
// opens only once a grown-up has answered the gate, which is built into
// whatever scene is loaded when it is first needed.
void installGrownUpsGate(engine::Engine& e);

}  // namespace content
