#pragma once
// Puts the garage's coin sound at full volume when the menu starts.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
}

class SettingsLoader : public engine::Behaviour<SettingsLoader> {
public:
    engine::Handle<engine::AudioSource> coinAudio;

    void start() override;
    const engine::MethodTable& methods() const override;

private:
    engine::Sequence Load();
};
