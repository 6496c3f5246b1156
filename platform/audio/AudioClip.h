#pragma once
// A decoded sound: interleaved 16-bit samples, mono or stereo, at the rate the
// file was made at. Clips are immutable and shared by every source that plays
// them; the AudioSystem caches them by name and uploads each once to OpenAL.
// A clip may still be decoding (on a worker, or deferred until first use):
// whatever asks for its samples or length waits for that decode, on the main
// thread; the mixer does not ask while a worker has it (see decodingElsewhere).
// A decode that fails leaves an empty clip, which plays as silence.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Log;

// What a decode hands back: plain PCM, or why there is none.
struct DecodedSound {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int sampleRate = 0;
    std::string error;  // empty when it worked
};

class AudioClip {
public:
    // A clip by asset name ("sounds/water_hose" is <asset dir>/sounds/water_hose.wav),
    // or by a path with an extension. Through the AudioSystem's cache when the
    // engine has one. Logs one line and returns null when it cannot be read.
    static std::shared_ptr<const AudioClip> load(Engine& engine, std::string_view name);
    // Reads an Ogg Vorbis file, or a WAV (PCM of 8, 16, 24 or 32 bits or 32-bit
    // float), one or two channels. Null (and *error set) when the file is
    // missing, damaged, cut short or neither.
    static std::shared_ptr<const AudioClip> loadFile(const std::filesystem::path& path,
                                                     std::string* error = nullptr);
    static std::shared_ptr<const AudioClip> fromWav(std::span<const uint8_t> bytes,
                                                    std::string name, std::string* error = nullptr);
    static std::shared_ptr<const AudioClip> fromOgg(std::span<const uint8_t> bytes,
                                                    std::string name, std::string* error = nullptr);
    // The decode itself, touching nothing shared: safe on any thread.
    static DecodedSound decodeFile(const std::filesystem::path& path);
    static DecodedSound decode(std::span<const uint8_t> bytes);
    // A clip whose decode is under way (or deferred); see the top of the file.
    // runNow, when given, starts the decode on the calling thread unless a
    // worker has it already; it is called before waiting for the decode.
    static std::shared_ptr<const AudioClip> pending(std::string name,
                                                    std::future<DecodedSound> decode,
                                                    std::function<void()> runNow = {});
    // A clip from samples made in code (tones in tests, generated effects).
    static std::shared_ptr<const AudioClip> fromSamples(std::string name,
                                                        std::vector<int16_t> interleaved,
                                                        int channels, int sampleRate);
    // Where an asset name points: relative names live under assetDir, and a
    // name without an extension is an Ogg Vorbis file.
    static std::filesystem::path resolve(const std::filesystem::path& assetDir,
                                         std::string_view name);

    const std::string& name() const { return name_; }
    int channels() const { return collect().channels_; }
    int sampleRate() const { return collect().sampleRate_; }
    int64_t frames() const { return int64_t(samples().size()) / channels(); }
    // Seconds at pitch 1.
    float length() const { return float(lengthSeconds()); }
    double lengthSeconds() const { return double(frames()) / sampleRate(); }
    const std::vector<int16_t>& samples() const { return collect().samples_; }
    // The decode has finished and been taken in (never waits; a deferred
    // decode stays unfinished until something asks for the samples).
    bool ready() const;
    // Its decode is a worker's, queued or under way: asking for the samples
    // now would hold up the main thread. A deferred decode is not (the first
    // use runs it), nor a finished one.
    bool decodingElsewhere() const;
    // Why a pending clip came out empty; empty otherwise.
    const std::string& error() const { return collect().error_; }
    // Unique for the run, so the audio device can key its buffers safely.
    uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<int16_t> interleaved, int channels, int sampleRate);

private:
    // Takes in a finished decode, waiting for it if need be. Main thread only.
    const AudioClip& collect() const;

    std::string name_;
    // Mutable only while the decode is taken in; fixed from then on.
    mutable std::vector<int16_t> samples_;
    mutable int channels_;
    mutable int sampleRate_;
    mutable std::string error_;
    mutable std::future<DecodedSound> pending_;
    mutable std::function<void()> runNow_;
    uint64_t id_;
};

}  // namespace engine
