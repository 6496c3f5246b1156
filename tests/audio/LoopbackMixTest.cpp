// What really comes out: the loopback device mixes each frame into memory and
// the tests measure it (loudness, pitch, where a sound starts and stops).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Measures the samples the loopback output mixes and checks that volume, pitch, timing and overlap
// are really heard. LoopbackMixTest starts each test with an empty scene; speaker adds sources to
// it, listen runs the engine and returns the left channel of what was mixed meanwhile, and between
// cuts a time window out of that. The helpers in audiotest then reduce a window to a loudness, a
// peak, a frequency or an onset. At 48000 Hz and 60 frames per second a step mixes 800 sample
// frames, which the exact positions below rely on.
constexpr int kRate = 48000;  // the loopback mix rate
constexpr double kFrame = 1.0 / 60;

class LoopbackMixTest : public ::testing::Test {
protected:
    // Capture is on by default in withAudio, and every measurement here reads what it collects.
    Harness h{audiotest::withAudio(AudioOutput::Loopback)};

    AudioSystem& audio() { return *h.engine().subsystem<AudioSystem>(); }

    std::shared_ptr<const AudioClip> tone(double seconds, double hz = 440) {
        const std::string name =
            "tone_" + std::to_string(int(seconds * 1000)) + "_" + std::to_string(int(hz));
        return AudioClip::load(h.engine(),
                               audiotest::writeTone(h.dataDir(), name, hz, seconds).string());
    }

    AudioSource& speaker(const std::string& name, std::shared_ptr<const AudioClip> clip,
                         bool loop = false) {
        // The source goes straight into the current scene, so a test can have several at once and
        // add more while others play.
        auto& s = h.engine().scene().createObject(name).addComponent<AudioSource>();
        s.setClip(std::move(clip));
        s.setLoop(loop);
        return s;
    }

    // The left channel of the next `seconds` of mix.
    std::vector<float> listen(double seconds) {
        // Drops what was mixed earlier, so index 0 of the result is the first sample of the next
        // frame.
        audio().takeCapture();
        h.runFor(seconds);
        return audiotest::channel(audio().takeCapture());
    }
    static std::span<const float> between(const std::vector<float>& x, double from, double to) {
        // The end is clamped to the capture but the start is not, so from must lie inside it. The
        // span points into x: a temporary passed in lives only to the end of the full expression,
        // which is why such results are measured on the spot.
        const auto a = size_t(from * kRate), b = std::min(x.size(), size_t(to * kRate));
        return std::span<const float>(x).subspan(a, b - a);
    }

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test measures an output
        // other than the loopback.
        ASSERT_EQ(audio().output(), AudioOutput::Loopback);
        h.build([](Engine&) {});
    }
};

TEST_F(LoopbackMixTest, EachFrameMixesExactlyItsTime) {
    speaker("S", tone(1), true).play();
    h.step(60);
    EXPECT_EQ(audio().framesMixed(), kRate);
    // The capture is interleaved, so it holds one value per channel for each of the 48000 mixed
    // frames.
    EXPECT_EQ(audio().takeCapture().size(), size_t(kRate) * AudioSystem::kChannels);
}

TEST_F(LoopbackMixTest, ListenerVolumeScalesEverythingAndZeroIsSilence) {
    auto& a = speaker("A", tone(1), true);
    auto& b = speaker("B", tone(1, 660), true);
    a.play();
    b.play();
    // The loudness at full listener volume is the yardstick, and the levels in the loop are
    // checked as ratios to it.
    const double full = audiotest::rms(listen(0.25));
    ASSERT_GT(full, 0.1);
    for (float volume : {0.5f, 0.f, 1.f, 0.25f}) {
        audio().setListenerVolume(volume);
        EXPECT_EQ(audio().listenerVolume(), volume);
        h.step();  // the change lands on a frame edge
        const double level = audiotest::rms(listen(0.1));
        if (volume == 0) {
            EXPECT_LT(level, 1e-6) << "listener volume 0";
        } else {
            EXPECT_NEAR(level / full, volume, 0.03) << "listener volume " << volume;
        }
    }
    // Everything started under volume 0 is unheard too, and goes on. (OpenAL
    // ramps a change of gain over the next mix, one frame, against clicks.)
    audio().setListenerVolume(0);
    b.playOneShot(tone(0.5, 880));
    speaker("C", tone(1, 330)).play();
    // The window skips the first frame, where the gain is still ramping down from 0.25.
    EXPECT_LT(audiotest::peak(between(listen(0.25), kFrame, 0.25)), 1e-6f);
    EXPECT_TRUE(a.isPlaying());
    // The loop and the one-shot both count, although neither can be heard.
    EXPECT_EQ(b.playbackCount(), 2);
}

TEST_F(LoopbackMixTest, PitchComesOutAtTheRightFrequency) {
    for (float pitch : {1.f, 2.f, 0.5f, 1.5f}) {
        auto& s = speaker("Tone", tone(2), true);
        s.setPitch(pitch);
        s.play();
        EXPECT_EQ(s.pitch(), pitch);
        const auto out = listen(0.5);
        EXPECT_NEAR(audiotest::frequency(out, kRate), 440 * pitch, 440 * pitch * 0.01)
            << "pitch " << pitch;
        // The source is removed and a frame run, so the next pitch is measured alone and not mixed
        // with this tone.
        h.engine().scene().destroy(s.object());
        h.step();
    }
}

TEST_F(LoopbackMixTest, PitchChangedWhilePlayingIsHeardFromTheNextFrame) {
    auto& s = speaker("Engine", tone(2), true);
    s.play();
    h.runFor(0.25);
    s.setPitch(2);
    const auto out = listen(0.5);
    // The window opens at 0.02 s, just after the first frame of about 0.0167 s, so only sound made
    // after the change is measured: 440 Hz at pitch 2 is 880 Hz.
    EXPECT_NEAR(audiotest::frequency(between(out, 0.02, 0.5), kRate), 880, 9);
}

TEST_F(LoopbackMixTest, ANonLoopingClipIsSilentAfterItsLength) {
    auto& s = speaker("S", tone(0.25));
    s.play();
    const auto out = listen(0.5);
    EXPECT_GT(audiotest::rms(between(out, 0, 0.24)), 0.1);
    // The clip ends at 0.25 s. The two windows leave out a few milliseconds around that point, so
    // the exact last sample does not matter.
    EXPECT_LT(audiotest::peak(between(out, 0.252, 0.5)), 1e-6f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(LoopbackMixTest, AStoppedSourceFallsSilentOnTheNextFrame) {
    auto& s = speaker("S", tone(1), true);
    s.play();
    h.runFor(0.1);
    s.stop();
    // The capture starts after the stop, so even the first frame that follows has to be silent.
    EXPECT_LT(audiotest::peak(listen(0.2)), 1e-6f);
}

TEST_F(LoopbackMixTest, ChangesDuringAFrameAreHeardFromTheEndOfThatFrame) {
    auto& s = speaker("S", tone(1), true);
    s.object().addComponent<audiotest::FrameScript>().onUpdate = [&](long long frame) {
        if (frame == 10) s.play();
        if (frame == 20) s.stop();
    };
    audio().takeCapture();
    h.step(30);
    const auto out = audiotest::channel(audio().takeCapture());
    EXPECT_LT(audiotest::peak(between(out, 0, 10 * kFrame)), 1e-6f);
    // Play is called in frame 10 and heard when that frame is over, at sample 8000. The sine's
    // first sample is 0, so the first one above the threshold is 8001.
    EXPECT_EQ(audiotest::firstSound(out), 10 * 800 + 1);  // a sine starts at 0
    EXPECT_GT(audiotest::rms(between(out, 10 * kFrame, 20 * kFrame)), 0.1);
    // The extra 0.1 ms allows for about five samples after the stop.
    EXPECT_LT(audiotest::peak(between(out, 20 * kFrame + 1e-4, 30 * kFrame)), 1e-6f);
}

TEST_F(LoopbackMixTest, ADelayedPlayIsHeardOnItsSample) {
    // 0.1234 s falls inside a frame: the mix starts the sound within it.
    auto& s = speaker("S", tone(1));
    s.playDelayed(0.1234f);
    const auto out = listen(0.3);
    const long onset = audiotest::firstSound(out);
    // 0.1234 s is sample 5923, between the frame edges at 5600 and 6400. The onset may lie from
    // 5922 to 5927, so a start moved to a frame edge would fail.
    EXPECT_GE(onset, long(0.1234 * kRate) - 1);
    EXPECT_LE(onset, long(0.1234 * kRate) + 4);
    EXPECT_GT(audiotest::rms(between(out, 0.13, 0.3)), 0.1);
}

// The mixer never waits for a decode a worker has: the frames go on, and
// the sound starts, from its beginning, once the decode is in.
TEST_F(LoopbackMixTest, AClipStillDecodingOnAWorkerStartsWhenItIsDoneWithoutHoldingUpFrames) {
    std::promise<DecodedSound> decode;
    std::atomic<bool> release{false};
    // Stands for the worker; hands the samples over early if the mixer waits.
    std::thread worker([&] {
        // If the mixer did wait for the decode, the main thread would never get to set release.
        // The time limit breaks that deadlock, and the test then fails on the sound heard too
        // early instead of hanging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!release && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        DecodedSound d;
        for (double v : audiotest::sine(440, 1)) d.samples.push_back(int16_t(v * 32767));
        d.channels = 1;
        d.sampleRate = 44100;
        decode.set_value(std::move(d));
    });
    auto& s = speaker("S", AudioClip::pending("late", decode.get_future()));
    s.play();
    const auto meanwhile = listen(0.1);
    EXPECT_TRUE(s.isPlaying());
    release = true;
    // Joining makes sure the samples have been handed over before the next frame is mixed, so the
    // onset below does not depend on thread timing.
    worker.join();
    const auto after = listen(0.2);
    EXPECT_LT(audiotest::peak(meanwhile), 1e-6f) << "the frames waited for the decode";
    // Taken in by the first frame's mix, heard from the next one's, from its start.
    EXPECT_EQ(audiotest::firstSound(after), 800 + 1);
    EXPECT_GT(audiotest::rms(between(after, 0.02, 0.2)), 0.1);
}

TEST_F(LoopbackMixTest, OneShotsOverlapAndAddUp) {
    auto blip = tone(0.5);
    auto& s = speaker("S", nullptr);
    s.playOneShot(blip);
    const float single = audiotest::peak(listen(0.25));
    // The first blip lasts 0.5 s and has had 0.25 s, so this lets it end before the pair is
    // measured.
    h.runFor(0.5);
    s.playOneShot(blip);
    s.playOneShot(blip);  // the same sound twice at once: twice as loud
    const float both = audiotest::peak(listen(0.25));
    // Both start on the same frame and run in phase, so their peaks of 0.5 add up to about 1.
    EXPECT_NEAR(both / single, 2.f, 0.05f);

    h.runFor(0.5);
    s.playOneShot(blip, 0.5f);
    EXPECT_NEAR(audiotest::peak(listen(0.25)) / single, 0.5f, 0.03f);
}

TEST_F(LoopbackMixTest, ALoopPlayedTwiceSoundsAsOne) {
    auto& s = speaker("S", tone(1), true);
    s.play();
    // Both measurements skip the first 0.05 s after play and cover the same stretch, so they can
    // be compared directly.
    const double once = audiotest::rms(between(listen(0.3), 0.05, 0.3));
    s.play();
    const double again = audiotest::rms(between(listen(0.3), 0.05, 0.3));
    EXPECT_NEAR(again / once, 1.0, 0.02);
    EXPECT_EQ(audio().voicesInUse(), 1);
}

TEST_F(LoopbackMixTest, MuteSilencesOneSourceWhileItsTimeRuns) {
    auto& a = speaker("A", tone(1), true);
    auto& b = speaker("B", tone(1, 660), true);
    a.play();
    b.play();
    a.setMute(true);
    h.step();
    const float before = a.time();
    const auto out = listen(0.5);
    // The measurement counts rising zero crossings, so a 440 Hz tone still in the mix would
    // disturb the result.
    EXPECT_NEAR(audiotest::frequency(out, kRate), 660, 7);  // only B is heard
    EXPECT_NEAR(a.time(), before + 0.5f, 0.001f);
    a.setMute(false);
    b.setVolume(0);
    // Lets the new gains settle for a frame before the next measurement.
    h.step();
    EXPECT_NEAR(audiotest::frequency(listen(0.5), kRate), 440, 5);
}

TEST_F(LoopbackMixTest, VolumeScalesTheSource) {
    auto& s = speaker("S", tone(1), true);
    s.play();
    const double full = audiotest::rms(listen(0.2));
    s.setVolume(0.25f);
    h.step();
    EXPECT_NEAR(audiotest::rms(listen(0.2)) / full, 0.25, 0.01);
}

TEST_F(LoopbackMixTest, StereoClipsKeepTheirSides) {
    std::vector<double> samples;
    const auto left = audiotest::sine(440, 1), right = audiotest::sine(660, 1);
    for (size_t i = 0; i < left.size(); ++i) {
        samples.push_back(left[i]);
        samples.push_back(right[i]);
    }
    auto path = audiotest::writeFile(h.dataDir() / "stereo.wav",
                                     audiotest::encodeWav(samples, {.channels = 2}));
    auto& s = speaker("S", AudioClip::load(h.engine(), path.string()));
    s.play();
    // The test takes the raw capture itself, because listen returns only the left channel.
    audio().takeCapture();
    h.runFor(0.5);
    const auto out = audio().takeCapture();
    EXPECT_NEAR(audiotest::frequency(audiotest::channel(out, 0), kRate), 440, 5);
    EXPECT_NEAR(audiotest::frequency(audiotest::channel(out, 1), kRate), 660, 7);
}

TEST(LoopbackMix, TheSameScriptMixesTheSameSamples) {
    // Each run builds a fresh engine and scene, and makes the same changes at the same frames:
    // one-shots at 3, 23, 43, 63 and 83, and a new pitch at 40.
    auto run = [] {
        Harness h(audiotest::withAudio(AudioOutput::Loopback));
        auto clip =
            AudioClip::load(h.engine(), audiotest::writeTone(h.dataDir(), "t", 523, 0.3).string());
        h.build([&](Engine& e) {
            auto& s = e.scene().createObject("S").addComponent<AudioSource>();
            s.setClip(clip);
            s.setLoop(true);
            s.playOnAwake = true;
        });
        auto& s = *h.component<AudioSource>("S");
        for (int i = 0; i < 90; ++i) {
            if (i % 20 == 3) s.playOneShot(clip, 0.3f);
            if (i == 40) s.setPitch(1.3f);
            h.step();
        }
        return h.engine().subsystem<AudioSystem>()->takeCapture();
    };
    const auto first = run();
    ASSERT_EQ(first.size(), size_t(90 * 800 * 2));
    // The samples are compared for exact equality, so one differing bit pattern in the mix that
    // changes a value is enough to fail.
    EXPECT_EQ(first, run());
}

// Each sound the game ships, found by its asset name, is heard when played.
TEST_F(LoopbackMixTest, EveryBuiltGameSoundIsAudible) {
    const auto sounds = audiotest::builtSounds();
    ASSERT_GE(sounds.size(), 22u) << "the build ships every recipe's sound";
    for (const auto& path : sounds) {
        const std::string name = "sounds/" + path.stem().string();
        // The name has no extension, so this also covers resolving it to the .ogg file in the
        // asset folder.
        auto clip = AudioClip::load(h.engine(), name);
        ASSERT_TRUE(clip) << name;
        auto& s = speaker(name, clip);
        s.play();
        // Listens for half a second at most, and no longer than the clip, so silence after a short
        // sound does not pull the loudness down.
        const auto out = listen(std::min(0.5, clip->lengthSeconds()));
        EXPECT_GT(audiotest::rms(out), 0.001) << name << " is silent";
        s.stop();
        h.engine().scene().destroy(s.object());
        h.step();
    }
}

}  // namespace
