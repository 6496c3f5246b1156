/*
 * Keeps the sound and music switches in step in three places: the static fields of SoundManager,
 * the stored preferences and the marks in the scene. At the start the preferences go into the
 * fields and the marks are set from them. A press then goes the other way: it changes one field,
 * tells the SoundManager instance if there is one, redraws the mark and writes both fields back.
 */
#include "shell/SoundSettings.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

void SoundSettings::start() {
    InitialiseSoundSettings();
}

// Only the Image is switched, not the object that carries it. A name that is not found, or an
// object with no Image, is passed over, so a scene may lack either mark.
void SoundSettings::showOffMark(const char* name, bool show) {
    if (engine::Object* mark = scene().find(name))
        if (auto* image = mark->getComponent<engine::Image>()) image->setEnabled(show);
}

void SoundSettings::InitialiseSoundSettings() {
    // With nothing stored yet both switches read 1, so a first start has sound and music on and no
    // off mark showing.
    SoundManager::musicOn = prefs().getInt("MusicOn", 1);
    SoundManager::soundOn = prefs().getInt("SoundOn", 1);
    showOffMark("SoundOnOff", SoundManager::soundOn == 0);
    showOffMark("MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::store() {
    prefs().setInt("SoundOn", SoundManager::soundOn);
    prefs().setInt("MusicOn", SoundManager::musicOn);
    prefs().flush();
}

void SoundSettings::SoundOnOff() {
    SoundManager* sm = SoundManager::Instance();
    if (SoundManager::soundOn == 1) {
        SoundManager::soundOn = 0;
        if (sm) sm->MuteAllSounds();
        showOffMark("SoundOnOff", true);
    } else {
        SoundManager::soundOn = 1;
        if (sm) {
            // Unmuting comes before the click, so the press that turns the sound on can be heard;
            // turning it off plays no click.
            sm->UnmuteAllSounds();
            sm->Play_ButtonClick();
        }
        showOffMark("SoundOnOff", false);
    }
    store();
}

void SoundSettings::MusicOnOff() {
    SoundManager* sm = SoundManager::Instance();
    if (sm) sm->Play_ButtonClick();
    if (SoundManager::musicOn == 1) {
        if (sm) sm->Stop_Music();  // while the switch still reads on
        SoundManager::musicOn = 0;
        showOffMark("MusicOnOff", true);
    } else {
        // Set before the music is asked to play, the mirror of the branch above, where it is
        // cleared only after the stop.
        SoundManager::musicOn = 1;
        if (sm) sm->Play_Music();
        showOffMark("MusicOnOff", false);
    }
    store();
}

const engine::MethodTable& SoundSettings::methods() const {
    static const auto table = engine::MethodTable::of<SoundSettings>({
        {"InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings},
        {"SoundOnOff", &SoundSettings::SoundOnOff},
        {"MusicOnOff", &SoundSettings::MusicOnOff},
    });
    return table;
}
