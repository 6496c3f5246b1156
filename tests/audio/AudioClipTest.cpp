// Decoding WAV files into clips, and finding clips by name.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using audiotest::WavSpec;
using engine::testing::Harness;

namespace {

// Checks that WAV images built in memory decode to the expected 16-bit samples, that unplayable
// ones are refused with a message, and that clip names turn into paths and load through an engine.
// FormatCase entries feed the decode test: each spec goes through encodeWav and
// AudioClip::fromWav, and the decoded samples are held against the ones that went in. The
// rejection test runs over the broken images from badFiles. Only the tests of AudioClip::load need
// a Harness, since the others pass bytes or paths straight to AudioClip.
struct FormatCase {
    const char* label;
    WavSpec spec;
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodeToTheSameSixteenBitSamples) {
    const WavSpec& spec = GetParam().spec;
    // A quarter-second ramp through the whole range, so every byte of a sample matters.
    const int frames = spec.sampleRate / 4;
    std::vector<double> samples;
    // Channel 1 is the negative of channel 0, so mixed-up channels would fail the comparison
    // below. At 44100 Hz there are 11025 frames, running from -0.9 at i = 0 to 0.9 at i = 11024.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < spec.channels; ++c)
            samples.push_back((c == 0 ? 1 : -1) * (-0.9 + 1.8 * i / double(frames - 1)));

    std::string error;
    auto clip = AudioClip::fromWav(audiotest::encodeWav(samples, spec), "ramp", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), spec.channels);
    EXPECT_EQ(clip->sampleRate(), spec.sampleRate);
    EXPECT_EQ(clip->frames(), frames);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), double(frames) / spec.sampleRate);
    // 8-bit keeps only its own precision.
    const double tolerance = spec.bits == 8 ? 1.0 / 100 : 1.0 / 16000;
    // The odd step lands on both channels of a stereo clip in turn (0, 997, 1994) and keeps the
    // number of checks small.
    for (size_t i = 0; i < samples.size(); i += 997)
        EXPECT_NEAR(clip->samples()[i] / 32767.0, samples[i], tolerance) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(
    AudioClip, WavFormats,
    ::testing::Values(FormatCase{"Mono16", {}}, FormatCase{"Stereo16", {.channels = 2}},
                      FormatCase{"Mono8", {.bits = 8}}, FormatCase{"Mono24", {.bits = 24}},
                      FormatCase{"Stereo32", {.channels = 2, .bits = 32}},
                      FormatCase{"Float32", {.sampleRate = 48000, .bits = 32, .isFloat = true}},
                      FormatCase{"Extensible16", {.channels = 2, .extensible = true}},
                      FormatCase{"Rate22050", {.sampleRate = 22050}}),
    [](const auto& info) { return std::string(info.param.label); });

// A mono 16-bit image with 4410 frames: a 44-byte header with the format chunk at 12 and its body
// at 20, then 8820 bytes of samples. The offsets patched below rely on this layout.
std::vector<uint8_t> goodWav() {
    return audiotest::encodeWav(audiotest::sine(440, 0.1), {});
}

struct BadCase {
    const char* label;
    std::vector<uint8_t> bytes;
};

std::vector<BadCase> badFiles() {
    std::vector<BadCase> cases;
    cases.push_back({"Empty", {}});
    auto notRiff = goodWav();
    notRiff[0] = 'X';
    cases.push_back({"NotRiff", notRiff});
    cases.push_back({"ThreeChannels", audiotest::encodeWav(audiotest::sine(440, 0.1, 0.5, 44100, 3),
                                                           {.channels = 3})});
    auto adpcm = goodWav();
    adpcm[20] = 2;  // the encoding field of the format chunk
    cases.push_back({"Adpcm", adpcm});
    auto noData = goodWav();
    // Keeps the 12-byte RIFF header, the 8-byte chunk header and the 16-byte format body, so the
    // file ends where the data chunk would begin.
    noData.resize(12 + 8 + 16);
    cases.push_back({"NoDataChunk", noData});
    auto noFormat = goodWav();
    std::memcpy(noFormat.data() + 12, "junk", 4);
    cases.push_back({"NoFormatChunk", noFormat});
    auto cut = goodWav();
    // The format chunk still announces 16 bytes, but only 10 of them remain.
    cut.resize(12 + 8 + 10);
    cases.push_back({"FormatCutOff", cut});
    auto badAlign = goodWav();
    // Mono 16-bit frames take 2 bytes, so 7 contradicts the other fields.
    badAlign[32] = 7;  // block alignment
    cases.push_back({"BadBlockAlign", badAlign});
    return cases;
}

TEST(AudioClip, RejectsWhatItCannotPlayWithAReason) {
    for (const auto& c : badFiles()) {
        std::string error;
        EXPECT_FALSE(AudioClip::fromWav(c.bytes, "bad", &error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

TEST(AudioClip, DataOfUnknownSizeIsReadToTheEndOfTheFile) {
    // Writers that stream leave the data size unset.
    auto bytes = goodWav();
    // The samples are the last 8820 bytes and the size field is the 4 bytes before them: 8864 -
    // 8820 - 4 = 40.
    const size_t sizeField = bytes.size() - 4410 * 2 - 4;
    for (int k = 0; k < 4; ++k) bytes[sizeField + k] = 0xFF;
    auto clip = AudioClip::fromWav(bytes, "stream");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 4410);
}

TEST(AudioClip, NamesResolveUnderTheAssetFolderAsOgg) {
    EXPECT_EQ(AudioClip::resolve("/a", "sounds/coin"), std::filesystem::path("/a/sounds/coin.ogg"));
    EXPECT_EQ(AudioClip::resolve("/a", "sounds/coin.wav"),
              std::filesystem::path("/a/sounds/coin.wav"));
    EXPECT_EQ(AudioClip::resolve("/a", "/tmp/x.wav"), std::filesystem::path("/tmp/x.wav"));
}

TEST(AudioClip, LoadedOnceByNameAndAMissingOneLoggedOnce) {
    Harness h(audiotest::withAudio(AudioOutput::Null));
    const auto path = audiotest::writeTone(h.dataDir(), "beep", 440, 0.2);
    auto first = AudioClip::load(h.engine(), path.string());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "beep");
    EXPECT_NEAR(first->length(), 0.2f, 1e-4f);
    EXPECT_EQ(AudioClip::load(h.engine(), path.string()), first);

    EXPECT_FALSE(AudioClip::load(h.engine(), "sounds/no_such_sound"));
    EXPECT_FALSE(h.engine().subsystem<AudioSystem>()->clip("sounds/no_such_sound"));
    // Two failed lookups by different routes share one warning, so the miss has to be remembered.
    EXPECT_EQ(h.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(h.log().contains("no_such_sound.ogg"));
}

TEST(AudioClip, LoadsWithoutAnAudioSystem) {
    Harness h;
    const auto path = audiotest::writeTone(h.dataDir(), "beep", 440, 0.2);
    auto clip = AudioClip::load(h.engine(), path.string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 8820);
    EXPECT_FALSE(AudioClip::load(h.engine(), "sounds/no_such_sound"));
    EXPECT_TRUE(h.log().contains("no_such_sound.ogg"));
}

// Whatever the sound recipes produce must be something the game can play.
TEST(AudioClip, EveryBuiltGameSoundDecodes) {
    const auto sounds = audiotest::builtSounds();
    // builtSounds returns an empty list when the folder cannot be read, and the loop would then
    // pass without checking a sound.
    ASSERT_GE(sounds.size(), 22u) << "the build ships every recipe's sound";
    for (const auto& path : sounds) {
        std::string error;
        auto clip = AudioClip::loadFile(path, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->length(), 0.f) << path;
    }
}

}  // namespace
