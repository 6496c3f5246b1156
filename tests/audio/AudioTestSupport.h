#pragma once
// Shared pieces of the audio tests: test tones written as WAV files, a
// harness whose engine mixes through the loopback device (or no device), and
// measurements of the captured mix.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/testing/Harness.h"

namespace audiotest {

struct WavSpec {
    int channels = 1;
    int sampleRate = 44100;
    int bits = 16;
    bool isFloat = false;
    bool extensible = false;  // WAVE_FORMAT_EXTENSIBLE header
};

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Encodes interleaved samples in [-1, 1] as a WAV file image.
inline std::vector<uint8_t> encodeWav(const std::vector<double>& samples, const WavSpec& s) {
    const int bytes = s.bits / 8;
    std::vector<uint8_t> data;
    for (double v : samples) {
        if (s.isFloat) {
            float f = float(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            put32(data, u);
        } else if (s.bits == 8) {
            data.push_back(uint8_t(std::lround(v * 127) + 128));
        } else {
            auto i = int64_t(std::llround(v * (std::pow(2.0, s.bits - 1) - 1)));
            for (int k = 0; k < bytes; ++k) data.push_back(uint8_t(uint64_t(i) >> (8 * k)));
        }
    }
    std::vector<uint8_t> fmt;
    put16(fmt, s.extensible ? 0xFFFE : (s.isFloat ? 3 : 1));
    put16(fmt, uint32_t(s.channels));
    put32(fmt, uint32_t(s.sampleRate));
    put32(fmt, uint32_t(s.sampleRate * s.channels * bytes));
    put16(fmt, uint32_t(s.channels * bytes));
    put16(fmt, uint32_t(s.bits));
    if (s.extensible) {
        put16(fmt, 22);
        put16(fmt, uint32_t(s.bits));
        put32(fmt, s.channels == 2 ? 3 : 4);
        put16(fmt, s.isFloat ? 3 : 1);  // the GUID's leading field holds the encoding
        const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), rest, rest + 14);
    }
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    put32(out, uint32_t(4 + 8 + fmt.size() + 8 + data.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, uint32_t(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline std::vector<double> sine(double hz, double seconds, double amplitude = 0.5,
                                int sampleRate = 44100, int channels = 1) {
    const auto frames = size_t(std::llround(seconds * sampleRate));
    std::vector<double> out;
    out.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(amplitude * std::sin(2 * M_PI * hz * double(i) / sampleRate));
    return out;
}

inline std::filesystem::path writeFile(const std::filesystem::path& path,
                                       const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// A 16-bit mono sine tone saved in dir; the name of the file is returned.
inline std::filesystem::path writeTone(const std::filesystem::path& dir, const std::string& name,
                                       double hz, double seconds, double amplitude = 0.5) {
    return writeFile(dir / (name + ".wav"), encodeWav(sine(hz, seconds, amplitude), {}));
}

// Runs a step of a script from inside the frame, as game code does: the
// argument is the engine's frame number.
class FrameScript : public engine::Behaviour<FrameScript> {
public:
    std::function<void(long long)> onUpdate;
    void update() override {
        if (onUpdate) onUpdate(engine().time().frameCount);
    }
};

inline engine::testing::HarnessOptions withAudio(engine::AudioOutput output, bool capture = true) {
    engine::testing::HarnessOptions o;
    o.setup = [output, capture](engine::Engine& e) {
        auto& audio = e.addSubsystem(
            std::make_unique<engine::AudioSystem>(e, engine::AudioSettings{.output = output}));
        audio.setCapture(capture);
    };
    return o;
}

// One channel of an interleaved stereo capture.
inline std::vector<float> channel(const std::vector<float>& stereo, int which = 0) {
    std::vector<float> out;
    out.reserve(stereo.size() / 2);
    for (size_t i = size_t(which); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

inline double rms(std::span<const float> x) {
    if (x.empty()) return 0;
    double sum = 0;
    for (float v : x) sum += double(v) * v;
    return std::sqrt(sum / double(x.size()));
}

inline float peak(std::span<const float> x) {
    float p = 0;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Frequency of a steady tone from its rising zero crossings.
inline double frequency(std::span<const float> x, int sampleRate) {
    int first = -1, last = -1, count = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0 && x[i] >= 0) {
            if (first < 0) first = int(i);
            last = int(i);
            ++count;
        }
    if (count < 2) return 0;
    return double(count - 1) * sampleRate / double(last - first);
}

// Index of the first sample louder than the threshold, or -1.
inline long firstSound(std::span<const float> x, float threshold = 0.01f) {
    for (size_t i = 0; i < x.size(); ++i)
        if (std::fabs(x[i]) > threshold) return long(i);
    return -1;
}

// Every sound the build ships (the build makes them before any test builds:
// the engine depends on them), in name order.
inline std::vector<std::filesystem::path> builtSounds() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(CARWASH_ASSET_DIR) / "sounds", ec))
        if (entry.path().extension() == ".ogg") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace audiotest
