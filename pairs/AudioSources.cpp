/*
 * Keeps one sound holder across scene loads and lets its music follow the scene name. The first
 * holder to wake registers the scene listener that calls FollowScene, and onDestroy removes it.
 */
#include "pairs/AudioSources.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"

void AudioSources::awake() {
    if (!instance) {
        instance = this;
        scene().keepAcrossLoads(object());
        listener_ = scenes().onSceneLoaded([this](const std::string& name) { FollowScene(name); });
    } else if (instance.get() != this) {
        // A later scene's own copy gives way to the first, and never registers a listener.
        scene().destroy(object());
    }
    audioSources.clear();
    for (auto* source : object().getComponents<engine::AudioSource>())
        audioSources.push_back(source);
}

void AudioSources::onDestroy() {
    if (listener_) scenes().removeSceneLoaded(listener_);
    listener_ = 0;
}

void AudioSources::FollowScene(const std::string& sceneName) {
    if (musicScenes.empty() || audioSources.empty() || !audioSources[0]) return;
    engine::AudioSource& music = *audioSources[0];
    const bool here =
        std::find(musicScenes.begin(), musicScenes.end(), sceneName) != musicScenes.end();
    // Pausing instead of stopping lets unPause below go on from the same place; play is only for
    // music not yet started or already ended.
    if (!here) {
        if (music.isPlaying()) music.pause();
    } else if (music.isPaused()) {
        music.unPause();
    } else if (!music.isPlaying()) {
        music.play();
    }
}

void AudioSources::PlayWaterBubbleSound() {
    if (audioSources.size() < 2 || !audioSources[1]) return;
    audioSources[1]->setClip(waterBubbleSound);
    audioSources[1]->play();
}
