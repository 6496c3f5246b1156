#pragma once
// The mission list of "Missions": when it is made, the progress is built anew
// from the scene's missions and the save file, so every opening of the list
// shows what the file holds.
#include "platform/Component.h"

class Missions : public engine::Behaviour<Missions> {
public:
    void awake() override;
};
