#pragma once
// The sound and music buttons of the settings panels.
#include "platform/Component.h"

class SoundSettings : public engine::Behaviour<SoundSettings> {
public:
    void start() override;
    void InitialiseSoundSettings();
    void SoundOnOff();
    void MusicOnOff();
    const engine::MethodTable& methods() const override;

private:
    void showOffMark(const char* name, bool show);
    void store();
};
