#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {

uint64_t nextClipId() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

uint32_t le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

struct WavFormat {
    int encoding = 0;  // 1 integer PCM, 3 IEEE float
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

bool parseFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string* error) {
    if (size < 16) return fail(error, "format chunk too short");
    f.encoding = le16(p);
    f.channels = le16(p + 2);
    f.sampleRate = int(le32(p + 4));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    // WAVE_FORMAT_EXTENSIBLE keeps the real encoding in its sub-format GUID.
    if (f.encoding == 0xFFFE) {
        if (size < 40) return fail(error, "extensible format chunk too short");
        f.encoding = le16(p + 24);
    }
    if (f.encoding != 1 && f.encoding != 3)
        return fail(error, "unsupported encoding " + std::to_string(f.encoding));
    if (f.channels != 1 && f.channels != 2)
        return fail(error, "unsupported channel count " + std::to_string(f.channels));
    if (f.sampleRate <= 0 || f.sampleRate > 384000)
        return fail(error, "bad sample rate " + std::to_string(f.sampleRate));
    bool intOk = f.encoding == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floatOk = f.encoding == 3 && (f.bits == 32 || f.bits == 64);
    if (!intOk && !floatOk) return fail(error, "unsupported sample size " + std::to_string(f.bits));
    if (f.blockAlign != f.channels * f.bits / 8) return fail(error, "bad block alignment");
    return true;
}

int16_t fromFloat(double v) {
    v = std::clamp(v, -1.0, 1.0);
    return int16_t(std::lround(v * 32767.0));
}

int16_t decodeSample(const uint8_t* p, const WavFormat& f) {
    if (f.encoding == 3) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            return fromFloat(std::isfinite(v) ? v : 0.0);
        }
        double v;
        std::memcpy(&v, p, 8);
        return fromFloat(std::isfinite(v) ? v : 0.0);
    }
    switch (f.bits) {
        case 8:
            return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16:
            return int16_t(le16(p));
        case 24:
            return int16_t(le16(p + 1));  // keep the top 16 bits
        default:
            return int16_t(le16(p + 2));
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(interleaved)),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(nextClipId()) {
    samples_.resize(samples_.size() / channels_ * channels_);  // whole frames only
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name,
                                                        std::vector<int16_t> interleaved,
                                                        int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels,
                                             sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromWav(std::span<const uint8_t> bytes,
                                                    std::string name, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        fail(error, "not a RIFF/WAVE file");
        return nullptr;
    }
    WavFormat format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        size_t size = le32(chunk + 4);
        size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) {
                fail(error, "format chunk cut off");
                return nullptr;
            }
            if (!parseFormat(chunk + 8, uint32_t(size), format, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Streamed writers leave the size unknown (0 or all ones): take what is there.
            data = chunk + 8;
            dataSize = size == 0 || size > available ? available : size;
            if (haveFormat) break;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveFormat) {
        fail(error, "no format chunk");
        return nullptr;
    }
    if (!data) {
        fail(error, "no data chunk");
        return nullptr;
    }
    const size_t frames = dataSize / format.blockAlign;
    const int bytesPerSample = format.bits / 8;
    std::vector<int16_t> samples(frames * format.channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = decodeSample(data + i * bytesPerSample, format);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), format.channels,
                                             format.sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::filesystem::path& path,
                                                     std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "cannot open " + path.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string why;
    auto clip = fromWav(bytes, path.stem().string(), &why);
    if (!clip) fail(error, path.string() + ": " + why);
    return clip;
}

std::filesystem::path AudioClip::resolve(const std::filesystem::path& assetDir,
                                         std::string_view name) {
    std::filesystem::path p(name);
    if (p.is_relative()) p = assetDir / p;
    if (!p.has_extension()) p += ".wav";
    return p;
}

std::shared_ptr<const AudioClip> AudioClip::load(Engine& engine, std::string_view name) {
    if (auto* audio = engine.subsystem<AudioSystem>()) return audio->clip(name);
    std::string error;
    auto clip = loadFile(resolve(CARWASH_ASSET_DIR, name), &error);
    if (!clip) engine.log().warning("Sound clip not loaded: " + error);
    return clip;
}

}  // namespace engine
