#pragma once
// The game-wide sound service of the wash and the shell: one slot (an audio
// source on a child object) per sound, and the sound and music switches.
// The music slot plays each scene's own music from the moment the scene is
// loaded (the menus' tune or the wash's), and nothing in a scene without.
#include <memory>
#include <string_view>

#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManager : public engine::Behaviour<SoundManager> {
public:
    using Slot = engine::Handle<engine::AudioSource>;
    // The slots, in this order.
    Slot gameplayMusic, ButtonClick, PopUpShow, PopUpHide, Correct, Error, Error2, Fuel, TirePump,
        Sponge, WaterHose, Compressor, Shears, Leaves, Air, WheelBrush, RotatingBrush, Coins, Star,
        CarStart, CarDrive, CarDrive2;

    inline static engine::Static<int> soundOn{1};
    inline static engine::Static<int> musicOn{1};
    inline static engine::Static<engine::Handle<SoundManager>> instance;
    static SoundManager* Instance();

    // The slot named like its field ("WaterHose"), or null.
    engine::AudioSource* slot(std::string_view name) const;
    static const char* const kSlotNames[22];

    void awake() override;
    void start() override;
    void onDestroy() override;

    void Play_Sound(engine::AudioSource* source);
    void Stop_Sound(engine::AudioSource* source);
    void Play_ButtonClick();
    void Play_TaskCompleted();
    void Play_Error();
    void Play_PopUpShow(float time);
    void Play_PopUpHide(float time);
    void Play_CarDrive();
    void Stop_CarDrive();
    // Plays the scene's music if the music switch is on (used when the child
    // turns music on again).
    void Play_Music();
    void Stop_Music();
    // Called by a scene while it is built: the music it starts with. A scene
    // that names none is quiet.
    void SetSceneMusic(std::shared_ptr<const engine::AudioClip> clip);
    void MuteAllSounds();
    void UnmuteAllSounds();
    void SetSound(bool enabled);

    engine::Sequence FadeOut(Slot source, float step);
    engine::Sequence PlayDelayed(Slot source, float time);
    const engine::MethodTable& methods() const override;

private:
    void playFromStartIfClip(engine::AudioSource* source);
    void StartSceneMusic();
    void FadeOutMusic();

    std::shared_ptr<const engine::AudioClip> sceneMusic_;
    bool sceneMusicNamed_ = false;  // the scene being loaded has named its music
    bool started_ = false;
    float musicVolume_ = 1;  // the music slot's own volume, for after a fade
    int sceneLoadedListener_ = 0;
};
