#include "content/scenes/pairs/PairsKit.h"

#include "content/scenes/SceneKit.h"
#include "pairs/AudioSources.h"
#include "pairs/DataManager.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"

using namespace engine;

namespace content::pairs {

DataManager& ensureDataManager(Engine& e) {
    if (DataManager::instance) return *DataManager::instance;
    return e.scene().createObject("DataManager").addComponent<DataManager>();
}

void ensureAudioSources(Engine& e) {
    if (AudioSources::instance) return;
    Object& o = e.scene().createObject("AudioSources");
    auto& music = o.addComponent<AudioSource>();
    music.setClip(AudioClip::load(e, "sounds/menu_music"));
    music.setLoop(true);
    music.setVolume(0.4f);
    music.playOnAwake = true;
    o.addComponent<AudioSource>().setVolume(1);  // the effects
    o.addComponent<::AudioSources>().waterBubbleSound = AudioClip::load(e, "sounds/water_bubble");
}

std::shared_ptr<Sprite> cardBase(Engine& e) {
    static const SpriteOptions sliced{
        .borderLeft = 32, .borderBottom = 32, .borderRight = 32, .borderTop = 32};
    return Sprite::load(e, "art/pairs/card_base", sliced);
}

}  // namespace content::pairs
