#pragma once
// The OpenAL Soft side of audio: one device and context, a buffer per clip,
// a pool of sources ("voices"). Either the real output device, or the
// loopback device that mixes into memory only when asked to, so headless runs
// hear exactly the frames they step. Knows nothing of components: the
// AudioSystem decides what plays, this class only tells OpenAL.
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    enum class Kind { Speakers, Loopback };
    using Voice = uint32_t;              // an OpenAL source name; 0 is none
    static constexpr int kChannels = 2;  // the loopback mix is stereo float

    // Null (with the reason in *error) when OpenAL cannot open that output.
    static std::unique_ptr<AudioDevice> open(Kind kind, int sampleRate, std::string* error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Kind kind() const { return kind_; }
    int sampleRate() const { return sampleRate_; }

    // A stopped voice holding the clip; 0 when OpenAL has no source left (the
    // playback then goes on silently).
    Voice acquire(const std::shared_ptr<const AudioClip>& clip);
    void release(Voice v);
    void set(Voice v, float gain, float pitch, bool loop);
    void start(Voice v);  // from the beginning, or on from where it was paused
    void pause(Voice v);
    void setListenerGain(float gain);
    int voicesInUse() const { return inUse_; }

    struct Start {
        int64_t frame;  // offset into the frames rendered
        Voice voice;
    };
    // Loopback: mixes `frames` frames, starting each voice at its offset, and
    // appends them to *out (interleaved stereo) when out is given. Speakers: the
    // hardware mixes on its own, so the voices just start now.
    void render(int64_t frames, std::span<const Start> starts, std::vector<float>* out);

private:
    AudioDevice() = default;
    void makeCurrent();
    uint32_t bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void dropUnusedBuffers();
    void mix(int64_t frames, std::vector<float>* out);

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        uint32_t name;
    };
    Kind kind_ = Kind::Speakers;
    int sampleRate_ = 0;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    void (*renderSamples_)(ALCdevice*, void*, int) = nullptr;
    int resampler_ = -1;  // fixed for the loopback mix so a user's config cannot change it
    std::unordered_map<uint64_t, Buffer> buffers_;
    size_t buffersAtLastSweep_ = 0;
    std::vector<uint32_t> freeSources_;
    int inUse_ = 0;
    std::vector<float> scratch_;
};

}  // namespace engine
