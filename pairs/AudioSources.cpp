#include "pairs/AudioSources.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"

void AudioSources::awake() {
    if (!instance) {
        instance = this;
        scene().keepAcrossLoads(object());
    } else if (instance.get() != this) {
        scene().destroy(object());
    }
    audioSources.clear();
    for (auto* source : object().getComponents<engine::AudioSource>())
        audioSources.push_back(source);
}

void AudioSources::PlayWaterBubbleSound() {
    if (audioSources.size() < 2 || !audioSources[1]) return;
    audioSources[1]->setClip(waterBubbleSound);
    audioSources[1]->play();
}
