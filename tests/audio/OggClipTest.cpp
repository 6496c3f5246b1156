// The game's sounds ship as Ogg Vorbis: what the recipes make must come out
// of the decoder as the same sound, a bad file must cost one log line and
// silence, and a decode on a worker must give what the main thread would.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using engine::testing::Harness;
namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(CARWASH_ASSET_DIR) / "sounds";

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Error of b against a, relative to a's level. The encoder keeps how noise
// sounds, not its exact waveform, so noisy sounds come out near 0.3.
double relativeError(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        signal += double(a[i]) * a[i];
        noise += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    }
    return std::sqrt(noise / std::max(signal, 1.0));
}

// The loudest difference in level, in dB, over windows of about 20 ms that
// are not near silence: how the sound swells and fades. A sharp snip smears
// a little into the window before it, hence the allowance of 3 dB.
double worstLevelChange(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    constexpr size_t kWindow = 1024;
    double worst = 0;
    for (size_t at = 0; at + kWindow <= a.size(); at += kWindow) {
        double ea = 0, eb = 0;
        for (size_t i = at; i < at + kWindow; ++i) {
            ea += double(a[i]) * a[i];
            eb += double(b[i]) * b[i];
        }
        if (ea / kWindow < 300.0 * 300.0) continue;  // below -40 dBFS
        worst = std::max(worst, std::abs(10 * std::log10(eb / ea)));
    }
    return worst;
}

// Each shipped sound is its recipe's WAV, sample for sample in length and
// close in every sample, so loops still meet their seams.
TEST(OggClip, EveryShippedSoundMatchesItsRecipe) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(CARWASH_SOUND_WAV_DIR)) {
        if (entry.path().extension() != ".wav") continue;
        const fs::path ogg = kSounds / (entry.path().stem().string() + ".ogg");
        std::string error;
        auto wav = AudioClip::loadFile(entry.path(), &error);
        ASSERT_TRUE(wav) << error;
        auto clip = AudioClip::loadFile(ogg, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), wav->channels()) << ogg;
        EXPECT_EQ(clip->sampleRate(), wav->sampleRate()) << ogg;
        ASSERT_EQ(clip->frames(), wav->frames()) << ogg;
        EXPECT_LT(relativeError(wav->samples(), clip->samples()), 0.4) << ogg;
        EXPECT_LT(worstLevelChange(wav->samples(), clip->samples()), 3.0) << ogg;
        ++count;
    }
    EXPECT_GE(count, 22);
}

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
};

TEST(OggClip, ADamagedFileIsOneLogLineAndSilence) {
    const std::vector<uint8_t> good = bytesOf(kSounds / "correct.ogg");
    ASSERT_GT(good.size(), 4000u);
    const Damage damages[] = {
        {"cut in half", [](auto& b) { b.resize(b.size() / 2); }},
        {"cut in its headers", [](auto& b) { b.resize(200); }},
        {"scribbled over the middle",
         [](auto& b) {
             for (size_t i = b.size() / 2; i < b.size() / 2 + 64; ++i) b[i] ^= 0x5A;
         }},
        {"not sound at all", [](auto& b) { std::fill(b.begin() + 4, b.end(), uint8_t(7)); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> bytes = good;
        d.apply(bytes);
        std::string error;
        EXPECT_FALSE(AudioClip::fromOgg(bytes, "bad", &error));
        EXPECT_FALSE(error.empty());

        for (bool background : {false, true}) {
            SCOPED_TRACE(background ? "on a worker" : "on first use");
            Harness h(audiotest::withAudio(AudioOutput::Loopback));
            auto& audio = *h.engine().subsystem<AudioSystem>();
            AudioSystem own(h.engine(), {.output = AudioOutput::Null,
                                         .assetDir = h.dataDir(),
                                         .backgroundDecode = background});
            fs::create_directories(h.dataDir() / "sounds");
            audiotest::writeFile(h.dataDir() / "sounds" / "bad.ogg", bytes);
            auto clip = own.clip("sounds/bad");
            ASSERT_TRUE(clip);
            Object& o = h.engine().scene().createObject("speaker");
            auto& s = o.addComponent<AudioSource>();
            s.setClip(clip);
            s.play();
            h.step(10);
            EXPECT_EQ(clip->frames(), 0);
            own.endOfFrame();
            EXPECT_LT(audiotest::rms(audio.takeCapture()), 1e-6);
            EXPECT_EQ(h.log().count(LogLevel::Warning), 1);
            EXPECT_TRUE(h.log().contains("bad.ogg"));
        }
    }
}

TEST(OggClip, AWorkerDecodesWhatTheMainThreadDecodes) {
    Harness h;
    AudioSystem audio(h.engine(), {.output = AudioOutput::Null, .backgroundDecode = true});
    const char* names[] = {"menu_music", "coin", "water_hose"};
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const char* name : names) clips.push_back(audio.clip(std::string("sounds/") + name));
    // The workers get them once the first frame is out.
    h.step(2);
    audio.endOfFrame();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(clips[i]);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!clips[i]->ready() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(clips[i]->ready()) << names[i] << " never came back from the worker";
        std::string error;
        auto main = AudioClip::loadFile(kSounds / (std::string(names[i]) + ".ogg"), &error);
        ASSERT_TRUE(main) << error;
        EXPECT_EQ(clips[i]->name(), names[i]);
        EXPECT_EQ(clips[i]->channels(), main->channels());
        EXPECT_EQ(clips[i]->sampleRate(), main->sampleRate());
        EXPECT_EQ(clips[i]->samples(), main->samples()) << names[i];
    }
    EXPECT_EQ(h.log().count(LogLevel::Warning), 0);
}

}  // namespace
