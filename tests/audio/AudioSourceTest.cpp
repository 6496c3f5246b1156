// What an audio source reports: settings, playing, time, ending, delays,
// one-shots and its object's lifetime. Each case runs with the loopback mix
// and with no device at all, which must agree.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Steps an engine frame by frame and checks the state an AudioSource reports, along with the
// voices and active sources its AudioSystem counts. The AudioSourceTest fixture runs its cases
// once per AudioOutput, and voices are expected only where the mix is made. A test builds a scene,
// starts or alters a source from outside or from a FrameScript inside the frame, advances with
// step or runFor, and then compares. Expected times are multiples of kFrame, so they hold only
// while the harness steps at 60 frames per second. Two tests stand outside the fixture: one
// compares whole traces of both outputs, the other uses a plain Harness.
constexpr float kFrame = 1.f / 60;

class AudioSourceTest : public ::testing::TestWithParam<AudioOutput> {
protected:
    // Capture is off because these tests read state and not samples. GoogleTest sets the parameter
    // before it constructs the fixture, so GetParam can be used in this initializer.
    Harness h{audiotest::withAudio(GetParam(), false)};

    AudioSystem& audio() { return *h.engine().subsystem<AudioSystem>(); }
    // Voices belong to the mix, so tests expect a voice count above zero only when this is true.
    // Playback counts and times must be the same either way.
    bool mixing() const { return GetParam() == AudioOutput::Loopback; }

    std::shared_ptr<const AudioClip> tone(double seconds, double hz = 440) {
        // The name carries milliseconds and hertz, so tone(0.25, 880) is written as
        // tone_250_880.wav. Tones that differ by less than a millisecond or a hertz would share a
        // file name, and loading is cached by name.
        const std::string name =
            "tone_" + std::to_string(int(seconds * 1000)) + "_" + std::to_string(int(hz));
        return AudioClip::load(h.engine(),
                               audiotest::writeTone(h.dataDir(), name, hz, seconds).string());
    }

    AudioSource& speaker(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        h.build([&](Engine& e) {
            auto& s = e.scene().createObject("Speaker").addComponent<AudioSource>();
            s.setClip(clip);
            s.setLoop(loop);
        });
        // The source is looked up by its object's name once build has returned, so each test gets
        // the component that is in the finished scene.
        return *h.component<AudioSource>("Speaker");
    }

    // Frames stepped until the source stops, at most maxFrames.
    int framesUntilSilent(AudioSource& s, int maxFrames) {
        // Counting starts at 1, so the result is the number of steps made, including the one in
        // which the source stopped. Running out of frames gives -1, which is far enough from the
        // expected counts to fail the caller's check.
        for (int i = 1; i <= maxFrames; ++i) {
            h.step();
            if (!s.isPlaying()) return i;
        }
        return -1;
    }
};

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest,
                         ::testing::Values(AudioOutput::Loopback, AudioOutput::Null),
                         [](const auto& info) {
                             return info.param == AudioOutput::Loopback ? "Loopback" : "Null";
                         });

TEST_P(AudioSourceTest, OpensTheOutputAskedFor) {
    EXPECT_EQ(audio().output(), GetParam());
}

TEST_P(AudioSourceTest, SettingsReadBackAsSetWithinTheirRanges) {
    // One setting to try: set changes it, get reads it back as a float, and flags come back as 0
    // or 1 so that one comparison serves all of them.
    struct Case {
        const char* label;
        std::function<void(AudioSource&)> set;
        std::function<float(const AudioSource&)> get;
        float expected;
    };
    const Case cases[] = {
        {"pitch 2", [](auto& s) { s.setPitch(2); }, [](auto& s) { return s.pitch(); }, 2},
        {"pitch 2.4", [](auto& s) { s.setPitch(2.4f); }, [](auto& s) { return s.pitch(); }, 2.4f},
        {"pitch 0.5", [](auto& s) { s.setPitch(0.5f); }, [](auto& s) { return s.pitch(); }, 0.5f},
        {"pitch above 3", [](auto& s) { s.setPitch(7); }, [](auto& s) { return s.pitch(); }, 3},
        {"pitch below 0", [](auto& s) { s.setPitch(-1); }, [](auto& s) { return s.pitch(); }, 0},
        {"volume", [](auto& s) { s.setVolume(0.25f); }, [](auto& s) { return s.volume(); }, 0.25f},
        {"volume above 1", [](auto& s) { s.setVolume(1.5f); }, [](auto& s) { return s.volume(); },
         1},
        {"volume below 0", [](auto& s) { s.setVolume(-1); }, [](auto& s) { return s.volume(); }, 0},
        {"loop", [](auto& s) { s.setLoop(true); }, [](auto& s) { return float(s.loop()); }, 1},
        {"mute", [](auto& s) { s.setMute(true); }, [](auto& s) { return float(s.mute()); }, 1},
    };
    AudioSource& s = speaker(tone(1), true);
    for (const Case& c : cases) {
        // Each setting is tried on a stopped and on a playing source. The reset comes first
        // because the source is shared, and a pitch left at 0 by one case would otherwise reach
        // the next.
        for (bool playing : {false, true}) {
            s.stop();
            s.setPitch(1);
            s.setVolume(1);
            s.setLoop(true);
            s.setMute(false);
            if (playing) s.play();
            c.set(s);
            // The value must survive a frame as well as the setter call, since the playing source
            // is updated in between.
            h.step();
            EXPECT_FLOAT_EQ(c.get(s), c.expected) << c.label << (playing ? " while playing" : "");
        }
    }
}

TEST_P(AudioSourceTest, LoopingSourcePlayedTwiceStaysOnePlayback) {
    AudioSource& s = speaker(tone(1), true);
    s.play();
    h.runFor(0.5);
    ASSERT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 0.01f);

    s.play();  // restarts: still one sound, back at the start
    EXPECT_EQ(s.playbackCount(), 1);
    EXPECT_EQ(s.time(), 0.f);
    h.step();
    EXPECT_EQ(s.playbackCount(), 1);
    // The playback count is right as soon as play returns, while voices are read after a step,
    // when the system has taken in the change.
    EXPECT_EQ(audio().voicesInUse(), mixing() ? 1 : 0);
    EXPECT_NEAR(s.time(), kFrame, 1e-4f);

    // The sound service's "play unless playing" leaves it where it was.
    h.runFor(0.25);
    // The source is still playing, so the guarded play below is skipped and the time grows by one
    // frame. A restart would have put it back to a single kFrame.
    const float before = s.time();
    if (!s.isPlaying()) s.play();
    h.step();
    EXPECT_NEAR(s.time(), before + kFrame, 1e-4f);
    EXPECT_EQ(audio().voicesInUse(), mixing() ? 1 : 0);
}

TEST_P(AudioSourceTest, NonLoopingClipStopsByItselfAfterItsLength) {
    // Pitch is speed: the clip lasts length / pitch.
    for (float pitch : {1.f, 2.f, 0.5f}) {
        AudioSource& s = speaker(tone(0.5));
        s.setPitch(pitch);
        s.play();
        // Length over pitch in frames, rounded up: 30 at pitch 1, 15 at pitch 2 and 60 at pitch
        // 0.5. The small subtraction keeps a floating-point error from turning an exact count into
        // one frame more.
        const int expectedFrames = int(std::ceil(0.5 / pitch / kFrame - 1e-6));
        EXPECT_NEAR(framesUntilSilent(s, 200), expectedFrames, 1) << "pitch " << pitch;
        EXPECT_EQ(s.playbackCount(), 0);
        // A clip that ends by itself leaves the same state as a stopped one: no playbacks, time
        // back at 0, and no voice or active source held.
        EXPECT_EQ(s.time(), 0.f);
        EXPECT_EQ(audio().voicesInUse(), 0);
        EXPECT_EQ(audio().activeSources(), 0);
    }
}

TEST_P(AudioSourceTest, LoopingClipWrapsItsTime) {
    AudioSource& s = speaker(tone(0.5), true);
    s.play();
    h.runFor(1.25);
    EXPECT_TRUE(s.isPlaying());
    // 1.25 s is two whole passes of 0.5 s and 0.25 s of the third. That leaves 0.25 s, or 15
    // frames, once looping is switched off.
    EXPECT_NEAR(s.time(), 0.25f, 0.01f);
    // Looping switched off: the current pass is the last.
    s.setLoop(false);
    EXPECT_NEAR(framesUntilSilent(s, 60), 15, 1);
}

TEST_P(AudioSourceTest, SoundRunsOnUnscaledTime) {
    AudioSource& s = speaker(tone(0.5));
    h.engine().time().timeScale = 0;  // the pause menu freezes the game, not the sound
    s.play();
    // The count is the same 30 frames that 0.5 s takes at normal time scale. On scaled time the
    // source would never end and the helper would return -1.
    EXPECT_NEAR(framesUntilSilent(s, 120), 30, 1);
}

TEST_P(AudioSourceTest, DelayedPlayCountsAsPlayingAndStartsAfterTheDelay) {
    AudioSource& s = speaker(tone(1));
    s.playDelayed(0.3f);
    EXPECT_TRUE(s.isPlaying());
    h.runFor(0.25);
    EXPECT_TRUE(s.isPlaying());
    // During the delay the source already counts as playing, but its time stays at 0.
    EXPECT_EQ(s.time(), 0.f);
    h.runFor(0.25);
    // 0.5 s have passed and 0.3 s of them were delay. The clip then has 0.8 s left, which is the
    // 48 frames expected below.
    EXPECT_NEAR(s.time(), 0.2f, 0.001f);
    // The whole clip still plays: it ends 1 s after the delay.
    EXPECT_NEAR(framesUntilSilent(s, 120), 48, 1);
}

TEST_P(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAlone) {
    AudioSource& s = speaker(tone(2), true);
    auto blip = tone(0.25, 880);
    s.play();
    h.runFor(0.5);
    s.playOneShot(blip, 0.5f);
    h.step(3);
    s.playOneShot(blip);
    EXPECT_EQ(s.playbackCount(), 3);
    h.step();
    EXPECT_EQ(audio().voicesInUse(), mixing() ? 3 : 0);
    // The loop has run 0.5 s, then three steps and one more. The one-shots must not move this
    // time, which belongs to the source's own clip.
    EXPECT_NEAR(s.time(), 0.5f + 4 * kFrame, 0.001f);
    EXPECT_EQ(s.clip()->lengthSeconds(), 2.0);

    // A blip lasts 15 frames. The first has had 4 and the second 1, so 15 more frames carry both
    // past their end.
    h.runFor(0.25);  // both one-shots over, the loop goes on
    EXPECT_EQ(s.playbackCount(), 1);
    EXPECT_TRUE(s.isPlaying());

    s.playOneShot(blip);
    s.stop();  // takes the one-shots with it
    EXPECT_FALSE(s.isPlaying());
    h.step();
    EXPECT_EQ(audio().voicesInUse(), 0);
}

TEST_P(AudioSourceTest, OneShotAloneMakesTheSourcePlayUntilItEnds) {
    AudioSource& s = speaker(nullptr);
    s.playOneShot(tone(0.25));
    EXPECT_TRUE(s.isPlaying());
    // Time follows the source's own clip. There is none here, so it stays at 0 even though the
    // one-shot makes the source count as playing.
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_NEAR(framesUntilSilent(s, 60), 15, 1);
}

TEST_P(AudioSourceTest, ChangesMadeDuringAFrameCountFromTheNextFrame) {
    AudioSource& s = speaker(tone(1));
    // The script runs inside the engine's update, so each call lands in the middle of a frame. It
    // sits on the source's own object, which keeps the captured reference valid as long as the
    // script runs.
    s.object().addComponent<audiotest::FrameScript>().onUpdate = [&](long long frame) {
        if (frame == 10) s.play();
        if (frame == 20) s.setPitch(2);
        if (frame == 30) s.stop();
    };
    h.step(10);
    EXPECT_TRUE(s.isPlaying());
    // Play was called in the tenth frame, and that frame's time is not counted.
    EXPECT_EQ(s.time(), 0.f);
    h.step();
    EXPECT_NEAR(s.time(), kFrame, 1e-5f);
    h.step(10);  // frame 21: the first at pitch 2
    // Frames 11 to 20 ran at pitch 1 and give 10 frames of time. The pitch set in frame 20 counts
    // from frame 21, which adds 2 more.
    EXPECT_NEAR(s.time(), 10 * kFrame + 2 * kFrame, 1e-4f);
    h.step(9);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().voicesInUse(), 0);
}

TEST_P(AudioSourceTest, PauseHoldsTheTimeAndUnpauseGoesOn) {
    AudioSource& s = speaker(tone(1));
    s.play();
    h.runFor(0.25);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    h.step();
    // The held time is read one step after the pause, and half a second later it must be exactly
    // the same, so a paused source may not creep at all.
    const float held = s.time();
    h.runFor(0.5);
    EXPECT_EQ(s.time(), held);
    s.unPause();
    h.step(2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), held + 2 * kFrame, 1e-4f);
}

TEST_P(AudioSourceTest, ANewClipStopsTheOldOne) {
    AudioSource& s = speaker(tone(1), true);
    s.play();
    h.step(5);
    s.setClip(tone(0.5, 660));
    // Setting a clip stops the playback at once, without a call to stop. The voice is checked
    // after the next step.
    EXPECT_FALSE(s.isPlaying());
    h.step();
    EXPECT_EQ(audio().voicesInUse(), 0);
}

TEST_P(AudioSourceTest, StopsWhenItsObjectGoesAway) {
    // One way for a source to go silent without a call to stop. The object passed in is the child
    // "Engine" of "Car", so the parent cases can reach upwards from it.
    struct Case {
        const char* label;
        std::function<void(Engine&, Object& speaker)> act;
    };
    const Case cases[] = {
        {"object deactivated", [](Engine&, Object& o) { o.setActive(false); }},
        {"parent deactivated", [](Engine&, Object& o) { o.parent()->setActive(false); }},
        {"component disabled",
         [](Engine&, Object& o) { o.getComponent<AudioSource>()->setEnabled(false); }},
        {"object destroyed", [](Engine& e, Object& o) { e.scene().destroy(o); }},
        {"parent destroyed", [](Engine& e, Object& o) { e.scene().destroy(*o.parent()); }},
        {"component destroyed",
         [](Engine& e, Object& o) { e.scene().destroy(*o.getComponent<AudioSource>()); }},
        {"scene replaced", [](Engine& e, Object&) { e.scenes().loadScene("Empty"); }},
    };
    auto clip = tone(1);
    h.engine().scenes().registerScene("Empty", [](Engine&) {});
    for (const Case& c : cases) {
        h.build([&](Engine& e) {
            Object& parent = e.scene().createObject("Car");
            auto& s = e.scene().createObject("Engine", &parent).addComponent<AudioSource>();
            s.setClip(clip);
            s.setLoop(true);
        });
        AudioSource& s = *h.component<AudioSource>("Car/Engine");
        s.play();
        h.step();
        c.act(h.engine(), s.object());
        // The source may be gone once act has run, so the checks below ask the system, and look
        // the object and the component up again, instead of using s. The step gives destruction
        // and scene loading a frame to take effect.
        h.step();
        EXPECT_EQ(audio().activeSources(), 0) << c.label;
        EXPECT_EQ(audio().voicesInUse(), 0) << c.label;
        if (Object* still = h.engine().scene().find("Car/Engine")) {
            if (auto* left = still->getComponent<AudioSource>()) {
                EXPECT_FALSE(left->isPlaying()) << c.label;
            }
        }
    }
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
    auto clip = tone(1);
    h.build([&](Engine& e) {
        auto& s = e.scene().createObject("Radio").addComponent<AudioSource>();
        s.setClip(clip);
        s.playOnAwake = true;
        // Quiet leaves playOnAwake at its default, which shows that having a clip is not enough to
        // start a source.
        e.scene().createObject("Quiet").addComponent<AudioSource>().setClip(clip);
    });
    AudioSource& radio = *h.component<AudioSource>("Radio");
    EXPECT_TRUE(radio.isPlaying());
    EXPECT_FALSE(h.component<AudioSource>("Quiet")->isPlaying());
    h.runFor(0.5);
    radio.setEnabled(false);
    EXPECT_FALSE(radio.isPlaying());
    radio.setEnabled(true);
    EXPECT_TRUE(radio.isPlaying());
    // Disabling ended the playback instead of pausing it, so enabling starts the clip from the
    // beginning and not from 0.5 s.
    EXPECT_EQ(radio.time(), 0.f);
}

TEST_P(AudioSourceTest, ADisabledSourceDoesNotPlay) {
    AudioSource& s = speaker(tone(1));
    s.object().setActive(false);
    s.play();
    s.playOneShot(s.clip());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(h.log().contains("Cannot play a disabled audio source on Speaker"));
}

TEST_P(AudioSourceTest, WithoutAClipNothingPlays) {
    AudioSource& s = speaker(nullptr);
    s.play();
    s.playDelayed(0.1f);
    s.playOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    h.step();
    EXPECT_EQ(audio().activeSources(), 0);
}

TEST_P(AudioSourceTest, PlayClipAtPointMakesAnObjectThatGoesWhenTheClipEnds) {
    h.build([](Engine&) {});
    AudioSource& s = AudioSource::playClipAtPoint(h.engine(), tone(0.25), {3, 4, 0}, 0.5f);
    Object* o = h.find("One shot audio");
    ASSERT_TRUE(o);
    EXPECT_EQ(&s.object(), o);
    EXPECT_EQ(o->transform().position(), Vec3(3, 4, 0));
    EXPECT_EQ(s.volume(), 0.5f);
    EXPECT_TRUE(s.isPlaying());
    // The clip lasts 0.25 s: after 0.2 s the object must still exist, and after 0.3 s it must have
    // removed itself.
    h.runFor(0.2);
    EXPECT_TRUE(h.find("One shot audio"));
    h.runFor(0.1);
    EXPECT_FALSE(h.find("One shot audio"));
    EXPECT_EQ(audio().voicesInUse(), 0);

    // Without a clip nothing stays behind.
    AudioSource::playClipAtPoint(h.engine(), nullptr, {}, 1);
    h.step();
    EXPECT_FALSE(h.find("One shot audio"));
}

TEST_P(AudioSourceTest, ACopyHasTheSettingsButStartsSilent) {
    AudioSource& s = speaker(tone(1), true);
    s.setVolume(0.3f);
    s.setPitch(1.5f);
    s.setMute(true);
    s.play();
    h.step(5);
    Object& copy = h.engine().scene().instantiate(s.object());
    auto* c = copy.getComponent<AudioSource>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->clip(), s.clip());
    EXPECT_EQ(c->volume(), 0.3f);
    EXPECT_EQ(c->pitch(), 1.5f);
    EXPECT_TRUE(c->loop());
    EXPECT_TRUE(c->mute());
    EXPECT_FALSE(c->isPlaying());
    h.step();
    // Only the original is heard. The copy takes over the settings but not the running playback,
    // so it needs no voice of its own.
    EXPECT_EQ(audio().voicesInUse(), mixing() ? 1 : 0);
}

// The same script of sounds gives the same state frame by frame whether the
// mix is made or not.
TEST(AudioTiming, NullModeKeepsTheSameStateAndTimingAsTheMix) {
    // Runs the script under one output and returns a line of state per frame. Each run has its own
    // engine and writes its own clips, so nothing carries over from one to the other.
    auto trace = [](AudioOutput output) {
        Harness h(audiotest::withAudio(output, false));
        auto clip = [&](const char* name, double seconds, double hz) {
            return AudioClip::load(h.engine(),
                                   audiotest::writeTone(h.dataDir(), name, hz, seconds).string());
        };
        auto loopClip = clip("loop", 0.4, 440), shortClip = clip("short", 0.3, 660),
             blip = clip("blip", 0.1, 880);
        h.build([&](Engine& e) {
            auto& a = e.scene().createObject("A").addComponent<AudioSource>();
            a.setClip(loopClip);
            a.setLoop(true);
            a.playOnAwake = true;
            e.scene().createObject("B").addComponent<AudioSource>().setClip(shortClip);
        });
        AudioSource& a = *h.component<AudioSource>("A");
        AudioSource& b = *h.component<AudioSource>("B");
        // Most changes come from inside a frame, as game code makes them.
        h.find("A")->addComponent<audiotest::FrameScript>().onUpdate = [&](long long frame) {
            if (frame == 10) a.setPitch(1.7f);
            if (frame == 20) a.playOneShot(blip, 0.5f);
            if (frame == 30) a.pause();
            if (frame == 40) a.unPause();
            if (frame == 50) a.setLoop(false);
            if (frame == 70) b.play();
            if (frame == 90) b.playDelayed(0.05f);
        };
        std::vector<std::string> lines;
        for (int frame = 0; frame < 120; ++frame) {
            // These two calls come between frames, before the step, while the script above makes
            // its changes inside the update. Both routes have to agree across outputs.
            if (frame == 5) b.playDelayed(0.21f);
            if (frame == 75) b.play();
            h.step();
            char line[160];
            std::snprintf(line, sizeof line, "%d A %d %.6f %d B %d %.6f", frame, a.isPlaying(),
                          a.time(), a.playbackCount(), b.isPlaying(), b.time());
            lines.push_back(line);
        }
        return lines;
    };
    const auto mixed = trace(AudioOutput::Loopback);
    const auto silent = trace(AudioOutput::Null);
    ASSERT_EQ(mixed.size(), silent.size());
    // The comparison stops at the first line that differs, because later lines would mostly repeat
    // the same divergence.
    for (size_t i = 0; i < mixed.size(); ++i) ASSERT_EQ(mixed[i], silent[i]);
    // The script did exercise the ends: the loop made its last pass and stopped.
    EXPECT_NE(mixed.back().find("A 0"), std::string::npos) << mixed.back();
}

TEST(AudioWithoutSystem, SourcesKeepTheirStateAndEndByThemselves) {
    Harness h;
    auto clip =
        AudioClip::load(h.engine(), audiotest::writeTone(h.dataDir(), "t", 440, 0.25).string());
    h.build(
        [&](Engine& e) { e.scene().createObject("S").addComponent<AudioSource>().setClip(clip); });
    AudioSource& s = *h.component<AudioSource>("S");
    s.setPitch(2);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.pitch(), 2.f);
    // At pitch 2 the 0.25 s clip lasts 0.125 s, so it is still playing after 0.1 s and over after
    // 0.2 s.
    h.runFor(0.1);
    EXPECT_TRUE(s.isPlaying());
    h.runFor(0.1);
    EXPECT_FALSE(s.isPlaying());

    AudioSource::playClipAtPoint(h.engine(), clip, {}, 1);
    EXPECT_TRUE(h.find("One shot audio"));
    h.runFor(0.4);
    EXPECT_FALSE(h.find("One shot audio"));
}

}  // namespace
