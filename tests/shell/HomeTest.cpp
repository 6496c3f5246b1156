// The home screen: the master mute, Play, the settings panel and its links,
// and the truck that keeps coming by.
#include <algorithm>
#include <cmath>

#include "ShellFixture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shell/AssignAdIds_CB.h"
#include "shell/HomeScene.h"
#include "shell/MainScene.h"
#include "shell/SoundManager.h"

namespace {
// Takes the absolute value of each sample so that negative swings count: {-0.4, 0.1} gives 0.4. An
// empty mix gives 0.
float loudest(const std::vector<float>& mix) {
    float p = 0;
    for (float v : mix) p = std::max(p, std::abs(v));
    return p;
}
}  // namespace

// The helpers look their component up again on each call, so they hold no pointer across a restart
// or a scene load.
class HomeFixture : public ShellFixture {
protected:
    engine::AudioSystem* audio() { return e().subsystem<engine::AudioSystem>(); }
    HomeScene* home() { return h.component<HomeScene>("Main Camera"); }
    MainScene* loop() { return h.component<MainScene>("TruckLoop"); }
    // A missing image or sprite gives an empty name, so the face checks fail with a message
    // instead of crashing.
    std::string muteFace() {
        auto* image = h.component<engine::Image>("BtnSound");
        return image && image->sprite ? image->sprite->name : "";
    }
};

TEST_F(HomeFixture, TheStoredMuteSilencesEverythingEvenTheTruck) {
    struct Case {
        int clicksound;
        bool silent;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        // Each case gets its own run, and clicksound is written before the load so that the home
        // screen finds it when it starts.
        h.restart();
        prefs().setInt("clicksound", c.clicksound);
        ASSERT_TRUE(h.load("MainScene"));
        h.step();
        EXPECT_EQ(audio()->listenerVolume(), c.silent ? 0.f : 1.f);
        EXPECT_NE(muteFace().find(c.silent ? "btn_all_sound_off" : "btn_all_sound_on"),
                  std::string::npos)
            << muteFace();
        EXPECT_EQ(prefs().getInt("clicksound"), c.clicksound);
        EXPECT_FALSE(e().services().multiTouch);

        // Capturing begins before the truck is heard, so the mix covers both the truck and the
        // button click.
        audio()->setCapture(true);
        h.runFor(3.9);
        EXPECT_FALSE(home()->truck->isPlaying()) << "the truck sounds after 4 s";
        h.runFor(0.2);
        // Expected in the muted case too: the mute works on the listener's volume, and the source
        // plays on regardless.
        EXPECT_TRUE(home()->truck->isPlaying());
        SoundManager::Instance()->Play_ButtonClick();
        h.runFor(0.5);
        if (audio()->output() != engine::AudioOutput::Loopback) continue;  // no mix to hear
        const float peak = loudest(audio()->takeCapture());
        if (c.silent) {
            // Muted has to be exactly zero, as one source that bypasses the listener's volume
            // would show here. The other case only needs a clearly audible peak.
            EXPECT_EQ(peak, 0.f) << "clicksound = 1";
        } else {
            EXPECT_GT(peak, 0.05f) << "clicksound = 0";
        }
    }
}

// Muted, the truck's music notes do not float either: nothing says there is sound.
TEST_F(HomeFixture, TheMuteButtonTogglesTheMasterVolumeItsFaceAndTheTrucksNotes) {
    ASSERT_TRUE(h.load("MainScene"));
    h.step();
    ASSERT_TRUE(home()->musicNotes);
    // Counts the notes whose renderer is enabled, whatever their active state; children without a
    // SpriteRenderer are skipped.
    auto notesShow = [&] {
        int shown = 0;
        for (auto& note : home()->musicNotes->children())
            if (auto* r = note->getComponent<engine::SpriteRenderer>(); r && r->enabled()) ++shown;
        return shown;
    };
    EXPECT_EQ(notesShow(), 2);
    // Two taps make the full round: clicksound goes 0, 1, 0, and the volume, face and notes must
    // follow each time.
    tap("BtnSound");
    EXPECT_EQ(prefs().getInt("clicksound"), 1);
    EXPECT_EQ(audio()->listenerVolume(), 0.f);
    EXPECT_NE(muteFace().find("btn_all_sound_off"), std::string::npos);
    EXPECT_EQ(notesShow(), 0);
    tap("BtnSound");
    EXPECT_EQ(prefs().getInt("clicksound"), 0);
    EXPECT_EQ(audio()->listenerVolume(), 1.f);
    EXPECT_NE(muteFace().find("btn_all_sound_on"), std::string::npos);
    EXPECT_EQ(notesShow(), 2);
}

TEST_F(HomeFixture, PlayOpensTheMainSelectionAfterItsClick) {
    ASSERT_TRUE(h.load("MainScene"));
    h.step();
    tap("btnPlay");
    EXPECT_TRUE(SoundManager::Instance()->ButtonClick->isPlaying());
    // The change of scene has to wait for the click: still home 0.2 s after the tap, then on the
    // hub within a further 0.2 s.
    h.runFor(0.2);
    EXPECT_EQ(scene(), "MainScene");
    EXPECT_TRUE(reach("Main_Selection", 0.2));
}

TEST_F(HomeFixture, SettingsHoldTheSwitchesAndTheLinks) {
    ASSERT_TRUE(h.load("Intro"));  // where the links live for the whole run
    ASSERT_TRUE(h.load("MainScene"));
    h.step();
    EXPECT_FALSE(active("SettingsPanel"));
    tap("btnSettings");
    EXPECT_TRUE(active("SettingsPanel"));
    h.runFor(0.5);  // the panel has opened
    // BlockAll must have let go by now, or it would catch the taps that follow.
    EXPECT_FALSE(h.component<engine::CanvasGroup>("BlockAll")->blocksRaycasts);

    tap("SettingsPanel/Window/btnSound");
    // Read with a default of 1, so a key that was never written would fail here; 0 proves the tap
    // stored it.
    EXPECT_EQ(prefs().getInt("SoundOn", 1), 0);
    EXPECT_TRUE(h.component<engine::Image>("SoundOnOff")->enabled());
    tap("SettingsPanel/Window/btnMusic");
    EXPECT_EQ(prefs().getInt("MusicOn", 1), 0);

    tap("SettingsPanel/Window/btnMoreGames");
    // Each link opens its address only after the gate is answered, so this comes before the next
    // tap. The order of the taps is the order of the addresses below.
    answerGate();
    tap("SettingsPanel/Window/btnRate");
    answerGate();
    const auto& urls = e().services().openedURLs;
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], AssignAdIds_CB::instance->moreGames);
    EXPECT_EQ(urls[1], AssignAdIds_CB::instance->rates_us);

    tap("SettingsPanel/Window/btnClose");
    h.runFor(0.5);
    EXPECT_FALSE(active("SettingsPanel"));
    EXPECT_FALSE(h.component<engine::CanvasGroup>("BlockAll")->blocksRaycasts);
}

TEST_F(HomeFixture, TheTruckDrivesInStandsDrivesOnAndComesBack) {
    // The waits add up to one round: under way at 1 s, standing at 17.62 from about 2.1 s to 4.6
    // s, past it at 6.1 s and back by 8.6 s. Changing one wait shifts all the later checks.
    ASSERT_TRUE(h.load("MainScene"));
    h.step();
    MainScene* m = loop();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(h.log().contains("Start"));
    auto carrierX = [&] { return m->objmove->transform().localPosition().x; };
    auto shown = [&] {
        int count = 0;
        for (auto& t : m->listoftruck) count += t->activeSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 1);
    // value is the index of the chosen truck in listoftruck, so 0 and 1 are allowed here.
    EXPECT_LT(m->value, 2) << "the last truck of the list never drives";
    h.runFor(1);
    EXPECT_GT(carrierX(), -5.f);
    EXPECT_LT(carrierX(), 17.62f);
    h.runFor(1.1);
    // Equality is meant: the move must end on its target, without stopping short or overshooting.
    EXPECT_FLOAT_EQ(carrierX(), 17.62f);
    EXPECT_TRUE(h.log().contains("COmplete Function"));
    h.runFor(2.5);
    EXPECT_FLOAT_EQ(carrierX(), 17.62f) << "it stands while its animation plays";
    h.runFor(1.5);  // the animation has sent it on
    EXPECT_GT(carrierX(), 17.62f);
    h.runFor(2.5);
    EXPECT_LT(carrierX(), 17.62f) << "back at the start for the next truck";
    EXPECT_EQ(shown(), 1);
}

TEST_F(ShellFixture, WithTwoTrucksTheFirstAlwaysComes) {
    for (int trucks : {1, 2, 3}) {
        h.restart();
        MainScene* loop = nullptr;
        // A bare loop without the home scene, so the length of the list can be varied. The trucks
        // are added during the build, before the first step.
        h.build([&](engine::Engine& en) {
            engine::Object& o = en.scene().createObject("Loop");
            loop = &o.addComponent<MainScene>();
            for (int i = 0; i < trucks; ++i)
                loop->listoftruck.emplace_back(
                    &en.scene().createObject("T" + std::to_string(i), &o));
        });
        h.step();
        // One draw could avoid the last truck by luck, so truck_move is called 40 times for each
        // list length.
        for (int draw = 0; draw < 40; ++draw) {
            loop->truck_move();
            const int last = trucks - 1;
            EXPECT_EQ(loop->listoftruck[0]->activeSelf(), loop->value == 0);
            // The last truck is left out of the draw, so two trucks leave only index 0. A single
            // truck is first and last at once and still has to come. With three, 0 and 1 may come
            // and 2 must stay hidden.
            if (trucks <= 2) {
                EXPECT_EQ(loop->value, 0) << trucks << " trucks";
            } else {
                EXPECT_NE(loop->value, last);
                EXPECT_FALSE(loop->listoftruck[last]->activeSelf());
            }
        }
    }
}
