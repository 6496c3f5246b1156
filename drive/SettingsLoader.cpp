/*
 * Runs a short sequence from start() that sets the coin source's volume before its first wait;
 * without a source that step is skipped.
 */
#include "drive/SettingsLoader.h"

#include "platform/audio/AudioSource.h"

void SettingsLoader::start() {
    startSequence(Load(), "Load");
}

engine::Sequence SettingsLoader::Load() {
    if (coinAudio) coinAudio->setVolume(1);
    co_await engine::Wait(0.1f);
}

const engine::MethodTable& SettingsLoader::methods() const {
    static const auto table = engine::MethodTable::of<SettingsLoader>({
        {"Load", &SettingsLoader::Load},
    });
    return table;
}
