#pragma once
// The pairs game's own sound holder, one for the whole run: the music source
// and the effects source on its object "AudioSources", and the water-bubble
// sound of the screen changes.
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioSources : public engine::Behaviour<AudioSources> {
public:
    inline static engine::Static<engine::Handle<AudioSources>> instance;

    std::shared_ptr<const engine::AudioClip> waterBubbleSound;
    std::vector<engine::Handle<engine::AudioSource>> audioSources;  // [0] music, [1] effects

    void awake() override;
    void PlayWaterBubbleSound();
};
