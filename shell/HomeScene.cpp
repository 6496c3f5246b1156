/*
 * Runs the home screen's buttons and its opening sequence. The stored "clicksound" value is the
 * only record of the mute state: StartHome applies it, ClickSound flips it, and both go through
 * applyMute so that volume, icon and notes agree. The button methods are reached by the names in
 * the method table.
 */
#include "shell/HomeScene.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "shell/AssignAdIds_CB.h"
#include "shell/SoundManager.h"

void HomeScene::start() {
    startSequence(StartHome(), "StartHome");
}

void HomeScene::applyMute(bool muted) {
    if (auto* audio = engine().subsystem<engine::AudioSystem>())
        audio->setListenerVolume(muted ? 0.f : 1.f);
    if (BtnSoundIcon) BtnSoundIcon->sprite = muted ? SoundOff : SoundOn;
    if (musicNotes)
        for (auto& note : musicNotes->children())
            if (auto* picture = note->getComponent<engine::SpriteRenderer>())
                picture->setEnabled(!muted);
    prefs().setInt("clicksound", muted ? 1 : 0);
}

engine::Sequence HomeScene::StartHome() {
    // The saved choice is applied before the 4 s wait, so a muted game does not become audible in
    // the meantime. Any stored value other than 1 counts as audible and is written back as 0.
    applyMute(prefs().getInt("clicksound") == 1);
    engine().services().setMultiTouch(false);
    engine().input().multiTouch = false;
    co_await engine::Wait(4);
    // Straight on the source: only the master mute silences the truck.
    if (truck) truck->play();
}

// The back key's stack holds "ExitGame" on "MainScene" and sends it to the main camera's object,
// so this component must sit there for the key to quit.
void HomeScene::ExitGame() {
    engine().requestQuit();
}

void HomeScene::btnPlayClick() {
    startSequence(PlayAfterClick(), "PlayAfterClick");
}

engine::Sequence HomeScene::PlayAfterClick() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    // Leaves the click 0.3 s to be heard before the scene is replaced.
    co_await engine::Wait(0.3);
    scenes().loadScene("Main_Selection");
}

void HomeScene::ClickSound() {
    // The argument is the new state: a stored 1 unmutes, anything else mutes.
    applyMute(prefs().getInt("clicksound") != 1);
}

void HomeScene::btnSettingsClicked() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void HomeScene::rate_fun() {
    // Without an AssignAdIds_CB instance there is no address, and the press does nothing.
    if (AssignAdIds_CB* links = AssignAdIds_CB::instance.get())
        engine().services().openURL(links->rates_us);
}

void HomeScene::OnCheckMore() {
    if (AssignAdIds_CB* links = AssignAdIds_CB::instance.get())
        engine().services().openURL(links->moreGames);
}

const engine::MethodTable& HomeScene::methods() const {
    static const auto table = engine::MethodTable::of<HomeScene>({
        {"ExitGame", &HomeScene::ExitGame},
        {"btnPlayClick", &HomeScene::btnPlayClick},
        {"ClickSound", &HomeScene::ClickSound},
        {"btnSettingsClicked", &HomeScene::btnSettingsClicked},
        {"rate_fun", &HomeScene::rate_fun},
        {"OnCheckMore", &HomeScene::OnCheckMore},
    });
    return table;
}
