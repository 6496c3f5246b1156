#pragma once
// The home screen: the master mute button, Play, settings, and the links to
// the store page and to more games.
#include <memory>

#include "platform/Component.h"

namespace engine {
class AudioSource;
class Image;
class Sprite;
}  // namespace engine

class HomeScene : public engine::Behaviour<HomeScene> {
public:
    std::shared_ptr<engine::Sprite> SoundOn, SoundOff;  // the mute button's faces
    engine::Handle<engine::Image> BtnSoundIcon;
    engine::Handle<engine::AudioSource> truck;
    // The notes the truck toots: shown only while the game can be heard.
    engine::Handle<engine::Object> musicNotes;

    void start() override;
    engine::Sequence StartHome();
    void ExitGame();
    void btnPlayClick();
    engine::Sequence PlayAfterClick();
    void ClickSound();
    void btnSettingsClicked();
    void rate_fun();
    void OnCheckMore();
    const engine::MethodTable& methods() const override;

private:
    // Master volume and the button's face for "clicksound"; stores it back.
    void applyMute(bool muted);
};
