#pragma once
// The pairs game's own sound holder, one for the whole run: the music source
// and the effects source on its object "AudioSources", and the water-bubble
// sound of the screen changes.
//
// The holder outlives the pairs game's scenes; its music is the pairs game's
// own, so it rests while the child is elsewhere in the app and goes on when
// the child comes back.
#include <memory>
#include <string>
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
    // The scenes the music plays in; empty: it plays everywhere.
    std::vector<std::string> musicScenes;

    void awake() override;
    void onDestroy() override;
    void PlayWaterBubbleSound();

private:
    void FollowScene(const std::string& sceneName);
    int listener_ = 0;
};
