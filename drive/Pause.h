#pragma once
// The drive's pause menu: pausing freezes the game (time scale 0) and
// silences the car; resume, retry and exit put the time scale back first.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class StartPoint;

class Pause : public engine::Behaviour<Pause> {
public:
    engine::Handle<engine::Object> PauseMen;
    std::string current_String;  // the scene retry loads again
    engine::Handle<::StartPoint> StartPoint;

    void Pausing();
    void Resume();
    void Retry();
    void Exit();
    const engine::MethodTable& methods() const override;

private:
    engine::Sequence LoadAfterPress(std::string scene);
    void carSound(bool on);
};
