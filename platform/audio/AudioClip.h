#pragma once
// A decoded sound: interleaved 16-bit samples, mono or stereo, at the rate the
// file was made at. Clips are immutable and shared by every source that plays
// them; the AudioSystem caches them by name and uploads each once to OpenAL.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Log;

class AudioClip {
public:
    // A clip by asset name ("sounds/water_hose" is <asset dir>/sounds/water_hose.wav),
    // or by a path with an extension. Through the AudioSystem's cache when the
    // engine has one. Logs one line and returns null when it cannot be read.
    static std::shared_ptr<const AudioClip> load(Engine& engine, std::string_view name);
    // Reads a WAV file: PCM of 8, 16, 24 or 32 bits or 32-bit float, one or two
    // channels. Null (and *error set) when the file is missing or not such a WAV.
    static std::shared_ptr<const AudioClip> loadFile(const std::filesystem::path& path,
                                                     std::string* error = nullptr);
    static std::shared_ptr<const AudioClip> fromWav(std::span<const uint8_t> bytes,
                                                    std::string name, std::string* error = nullptr);
    // A clip from samples made in code (tones in tests, generated effects).
    static std::shared_ptr<const AudioClip> fromSamples(std::string name,
                                                        std::vector<int16_t> interleaved,
                                                        int channels, int sampleRate);
    // Where an asset name points: relative names live under assetDir, and a
    // name without an extension is a WAV.
    static std::filesystem::path resolve(const std::filesystem::path& assetDir,
                                         std::string_view name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return int64_t(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    float length() const { return float(lengthSeconds()); }
    double lengthSeconds() const { return double(frames()) / sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Unique for the run, so the audio device can key its buffers safely.
    uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<int16_t> interleaved, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
    uint64_t id_;
};

}  // namespace engine
