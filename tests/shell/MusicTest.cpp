// The music a child hears: the menus' tune on the shell's screens, the
// wash's in the wash, none in a game that plays its own; the music switch
// silences it and brings it back.
#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "shell/SoundManager.h"
#include "shell/SoundSettings.h"
#include "wash/SelectCar.h"

namespace {

class Music : public ShellFixture {
protected:
    engine::AudioSource* music() {
        SoundManager* sm = SoundManager::Instance();
        return sm ? sm->gameplayMusic.get() : nullptr;
    }
    // The name of the music playing, "" for none.
    std::string playing() {
        engine::AudioSource* m = music();
        if (!m || !m->isPlaying() || !m->clip()) return "";
        return m->clip()->name();
    }
    void open(const char* sceneName) {
        SelectCar::ActiveItemNo = 1;
        ASSERT_TRUE(h.load(sceneName));
        h.runFor(0.5);
    }
};

TEST_F(Music, EachScreenStartsItsOwnMusicAndTheMenusKeepTheirTuneGoing) {
    struct Step {
        const char* scene;
        const char* music;  // a part of the clip's name; "" for silence
        bool goesOn;        // the tune carries on from the screen before
    } road[] = {
        {"Intro", "menu_music", false},
        {"MainScene", "menu_music", true},
        {"Main_Selection", "menu_music", true},
        {"SelectCar", "menu_music", true},
        {"Gameplay", "gameplay_music", false},
        {"SelectCar", "menu_music", false},
        {"Balloons", "", false},
    };
    float before = 0;
    for (const Step& s : road) {
        SCOPED_TRACE(s.scene);
        open(s.scene);
        const std::string now = playing();
        if (*s.music == 0) {
            EXPECT_EQ(now, "");
            continue;
        }
        EXPECT_NE(now.find(s.music), std::string::npos) << "playing: " << now;
        if (s.goesOn) {
            EXPECT_GT(music()->time(), before) << "it started again";
        }
        before = music()->time();
    }
}

TEST_F(Music, TheMusicSwitchSilencesTheMusicAndTurningItOnPlaysItAgain) {
    prefs().setInt("MusicOn", 0);
    open("SelectCar");
    EXPECT_EQ(playing(), "") << "stored off: no music at all";

    auto* settings = e().scene().findObjectOfType<SoundSettings>(true);
    ASSERT_NE(settings, nullptr);
    settings->MusicOnOff();
    h.step();
    EXPECT_EQ(SoundManager::musicOn, 1);
    EXPECT_NE(playing().find("menu_music"), std::string::npos) << "on again: it plays";

    settings->MusicOnOff();
    h.runFor(0.5);
    EXPECT_EQ(playing(), "") << "off: it fades away";
    open("Gameplay");
    EXPECT_EQ(playing(), "") << "and stays off in the next screen";

    prefs().setInt("MusicOn", 1);
    SoundManager::musicOn = 1;
    SoundManager::Instance()->Play_Music();
    h.step();
    EXPECT_NE(playing().find("gameplay_music"), std::string::npos);
}

}  // namespace
