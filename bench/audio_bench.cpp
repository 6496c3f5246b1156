// Audio figures: what one second of loopback mix costs with a busy scene's
// worth of voices (what every headless run and test pays), and the per-frame
// bookkeeping of many sources without a device.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using namespace engine;

namespace {

// One second of a sine, 44100 samples at 44100 Hz. A whole number of hertz fits whole cycles into
// it, so the loop joins without a jump. The peak of 8000 is well inside the 16-bit range.
std::shared_ptr<const AudioClip> tone(double hz) {
    std::vector<int16_t> s(44100);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(8000 * std::sin(2 * M_PI * hz * double(i) / 44100));
    return AudioClip::fromSamples("tone", std::move(s), 1, 44100);
}

// Builds a fresh engine with the given output and returns the median time, in milliseconds, of one
// second of game time.
double secondsOfMixMs(AudioOutput output, int voices) {
    Engine e;
    e.log().setEchoToStderr(false);
    e.addSubsystem(std::make_unique<AudioSystem>(e, AudioSettings{.output = output}));
    e.scenes().registerScene("Bench", [voices](Engine& en) {
        for (int i = 0; i < voices; ++i) {
            auto& s = en.scene().createObject("S" + std::to_string(i)).addComponent<AudioSource>();
            s.setClip(tone(220 + 20 * i));
            s.setLoop(true);
            // Pitches run from 0.8 to 1.18 and repeat after 20 voices: voice 23 gets 0.86, like
            // voice 3.
            s.setPitch(0.8f + 0.02f * float(i % 20));
            s.setVolume(0.05f);
            s.playOnAwake = true;
        }
    });
    e.scenes().loadSceneNow("Bench");
    // Ten untimed steps keep the scene's start-up out of the figures.
    for (int i = 0; i < 10; ++i) e.step(1.f / 60);
    std::vector<double> runs;
    for (int r = 0; r < 5; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        // 60 steps of 1/60 s make the one second; of five such runs the third fastest is returned.
        for (int i = 0; i < 60; ++i) e.step(1.f / 60);
        runs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main() {
    // Both 24-voice runs differ only in the output, so the gap between them shows what the
    // loopback mix adds.
    const double mixed = secondsOfMixMs(AudioOutput::Loopback, 24);
    const double silent = secondsOfMixMs(AudioOutput::Null, 24);
    std::printf("BENCH audio.loopback_mix_1s_24_voices %.3f ms\n", mixed);
    std::printf("BENCH audio.null_1s_24_voices %.3f ms\n", silent);
    std::printf("BENCH audio.null_1s_200_sources %.3f ms\n",
                secondsOfMixMs(AudioOutput::Null, 200));
    return 0;
}
