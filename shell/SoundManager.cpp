/*
 * Plays sounds through the slots of one shared instance and keeps the music in step with the
 * loaded scene. A scene names its clip with SetSceneMusic while it is built; the scene-loaded
 * listener then calls StartSceneMusic, which keeps, swaps or fades the music. The listener starts
 * no music until start has read the stored switches. The switches soundOn and musicOn are tested
 * before playing, and muting works on the child sources as well.
 */
#include "shell/SoundManager.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

// Parallel to the array in slot: same order, same 22 entries. A new sound has to go into both, and
// the loop's bound has to grow with them.
const char* const SoundManager::kSlotNames[22] = {
    "gameplayMusic", "ButtonClick", "PopUpShow", "PopUpHide",  "Correct",       "Error",
    "Error2",        "Fuel",        "TirePump",  "Sponge",     "WaterHose",     "Compressor",
    "Shears",        "Leaves",      "Air",       "WheelBrush", "RotatingBrush", "Coins",
    "Star",          "CarStart",    "CarDrive",  "CarDrive2"};

SoundManager* SoundManager::Instance() {
    return instance.get();
}

// Null for an unknown name, and also for a known slot that has no source.
engine::AudioSource* SoundManager::slot(std::string_view name) const {
    const Slot* slots[] = {&gameplayMusic, &ButtonClick,   &PopUpShow, &PopUpHide, &Correct,
                           &Error,         &Error2,        &Fuel,      &TirePump,  &Sponge,
                           &WaterHose,     &Compressor,    &Shears,    &Leaves,    &Air,
                           &WheelBrush,    &RotatingBrush, &Coins,     &Star,      &CarStart,
                           &CarDrive,      &CarDrive2};
    for (int i = 0; i < 22; ++i)
        if (name == kSlotNames[i]) return slots[i]->get();
    return nullptr;
}

void SoundManager::awake() {
    // The first one made serves the whole run, so callers reach it before it starts.
    if (!instance) instance = this;
    engine::Handle<SoundManager> self(this);
    sceneLoadedListener_ = scenes().onSceneLoaded([self](const std::string&) {
        // A copy that is not the shared instance ignores the event, so one manager alone handles
        // the music.
        if (!self || SoundManager::instance.get() != self.get()) return;
        // A scene that named its music has set the flag and keeps its clip. If the next one names
        // none, the flag is still false and the old clip is dropped. Clearing the flag readies it
        // for the following load.
        if (!self->sceneMusicNamed_) self->sceneMusic_ = nullptr;
        self->sceneMusicNamed_ = false;
        // The first scene's music waits for the stored music switch (start).
        if (self->started_) self->StartSceneMusic();
    });
}

void SoundManager::onDestroy() {
    if (sceneLoadedListener_) scenes().removeSceneLoaded(sceneLoadedListener_);
    if (instance.get() != this) return;
    // Hand over to another copy still in the world, if there is one.
    instance = nullptr;
    // The search may still return this object or others being destroyed, so both are passed over.
    for (SoundManager* other : scene().findObjectsOfType<SoundManager>(true))
        if (other != this && !other->isDestroyed()) {
            instance = other;
            break;
        }
}

void SoundManager::start() {
    scene().keepAcrossLoads(object());
    if (prefs().hasKey("SoundOn")) {
        soundOn = prefs().getInt("SoundOn", 1);
        if (soundOn != 0) {
            UnmuteAllSounds();
        } else {
            MuteAllSounds();
        }
    } else {
        // With nothing stored, this also writes the switch, so later starts take the first branch.
        SetSound(true);
    }
    musicOn = prefs().getInt("MusicOn", 1);
    // Read before any fade lowers it; Play_Music sets this volume again.
    if (gameplayMusic) musicVolume_ = gameplayMusic->volume();
    if (musicOn != 1) FadeOutMusic();
    engine().services().setKeepScreenOn(true);
    started_ = true;
    StartSceneMusic();
}

void SoundManager::SetSceneMusic(std::shared_ptr<const engine::AudioClip> clip) {
    sceneMusic_ = std::move(clip);
    sceneMusicNamed_ = true;
}

void SoundManager::StartSceneMusic() {
    engine::AudioSource* music = gameplayMusic.get();
    if (!music) return;
    if (!sceneMusic_) {
        // Another game plays its own music: the menus' fades away.
        if (music->isPlaying()) FadeOutMusic();
        return;
    }
    // The same clip is left in place, so the tune goes on across two scenes that share it.
    if (music->clip() != sceneMusic_) {
        music->stop();
        music->setClip(sceneMusic_);
    }
    Play_Music();
}

void SoundManager::Play_Sound(engine::AudioSource* source) {
    // A sound already playing is left to finish, unlike in playFromStartIfClip, which calls play
    // regardless.
    if (!source || soundOn != 1 || source->isPlaying()) return;
    source->play();
}

void SoundManager::Stop_Sound(engine::AudioSource* source) {
    if (source && source->isPlaying()) source->stop();
}

void SoundManager::playFromStartIfClip(engine::AudioSource* source) {
    if (source && source->clip() && soundOn == 1) source->play();
}

void SoundManager::Play_ButtonClick() {
    playFromStartIfClip(ButtonClick.get());
}
void SoundManager::Play_TaskCompleted() {
    playFromStartIfClip(Correct.get());
}
void SoundManager::Play_Error() {
    playFromStartIfClip(Error.get());
}

// Clip and switch are tested at the call, not again after the wait in PlayDelayed.
void SoundManager::Play_PopUpShow(float time) {
    if (PopUpShow && PopUpShow->clip() && soundOn == 1)
        startSequence(PlayDelayed(PopUpShow, time), "PlayDelayed");
}

void SoundManager::Play_PopUpHide(float time) {
    if (PopUpHide && PopUpHide->clip() && soundOn == 1)
        startSequence(PlayDelayed(PopUpHide, time), "PlayDelayed");
}

void SoundManager::Play_CarDrive() {
    if (soundOn != 1 || !CarDrive) return;
    CarDrive->setPitch(1);
    CarDrive->setVolume(1);
    CarDrive->stop();
    CarDrive->play();
}

void SoundManager::Stop_CarDrive() {
    // From volume 1 a step of 0.8 gives 0.2, then 0, and the frame after that stops the source.
    if (CarDrive) startSequence(FadeOut(CarDrive, 0.8f), "FadeOut");
}

void SoundManager::Play_Music() {
    engine::AudioSource* music = gameplayMusic.get();
    if (musicOn != 1 || !music || !music->clip()) return;
    // A fade broken off would leave the music quiet.
    stopSequence("FadeOutMusic");
    music->setVolume(musicVolume_);
    if (!music->isPlaying()) music->play();
}

// From volume 1, ten steps of 0.1, one a frame, bring the music down to about 0 before it stops.
void SoundManager::FadeOutMusic() {
    // One fade at a time: a second would take the lowered volume for the music's own.
    if (gameplayMusic && !isSequenceRunning("FadeOutMusic"))
        startSequence(FadeOut(gameplayMusic, 0.1f), "FadeOutMusic");
}

// Does nothing once musicOn is off, so it has to be called before the switch is cleared.
void SoundManager::Stop_Music() {
    if (gameplayMusic && gameplayMusic->clip() && musicOn == 1) FadeOutMusic();
}

// Muted sources play on unheard, and a music slot on a child object is muted along with the
// sounds.
void SoundManager::MuteAllSounds() {
    for (auto& child : object().children())
        if (auto* source = child->getComponent<engine::AudioSource>()) source->setMute(true);
}

void SoundManager::UnmuteAllSounds() {
    for (auto& child : object().children())
        if (auto* source = child->getComponent<engine::AudioSource>()) source->setMute(false);
}

void SoundManager::SetSound(bool enabled) {
    if (enabled) {
        prefs().setInt("SoundOn", 1);
        UnmuteAllSounds();
    } else {
        prefs().setInt("SoundOn", 0);
        MuteAllSounds();
    }
    soundOn = prefs().getInt("SoundOn", 1);
}

// The volume at entry is put back after the stop, so the slot is ready for its next play. The
// handle is tested again after each frame, because the source may be destroyed during the fade.
engine::Sequence SoundManager::FadeOut(Slot source, float step) {
    if (!source) co_return;
    const float startVolume = source->volume();
    while (source) {
        if (source->volume() > 0.05f) {
            source->setVolume(std::max(0.f, source->volume() - step));
            co_await engine::NextFrame();
        } else {
            source->stop();
            source->setVolume(startVolume);
            co_return;
        }
    }
}

engine::Sequence SoundManager::PlayDelayed(Slot source, float time) {
    co_await engine::Wait(time);
    // The source may have gone during the wait.
    if (source) source->play();
}

const engine::MethodTable& SoundManager::methods() const {
    static const auto table = engine::MethodTable::of<SoundManager>({
        {"Play_ButtonClick", &SoundManager::Play_ButtonClick},
        {"Play_TaskCompleted", &SoundManager::Play_TaskCompleted},
        {"Play_Error", &SoundManager::Play_Error},
        {"Play_CarDrive", &SoundManager::Play_CarDrive},
        {"Stop_CarDrive", &SoundManager::Stop_CarDrive},
        {"Play_Music", &SoundManager::Play_Music},
        {"Stop_Music", &SoundManager::Stop_Music},
        {"MuteAllSounds", &SoundManager::MuteAllSounds},
        {"UnmuteAllSounds", &SoundManager::UnmuteAllSounds},
        {"SetSound", &SoundManager::SetSound},
    });
    return table;
}
