/*
 * Opens one OpenAL device with its context, uploads clips into buffers and lends out sources as
 * voices. A voice goes through acquire() and set(), is started by start() or by an entry passed to
 * render(), and ends in release(), which puts it back in the pool the next acquire() draws from.
 * Buffers are shared by clip id and swept from bufferFor() after their clips have gone. With the
 * loopback device, voices move on only as render() pulls frames through mix().
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"

namespace engine {

// The half-built device lives in d, so a failure return destroys it and the destructor closes
// whatever was opened so far. The sampleRate argument counts for Loopback only; Speakers reports
// the rate its device runs at.
std::unique_ptr<AudioDevice> AudioDevice::open(Kind kind, int sampleRate, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<AudioDevice> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->kind_ = kind;
    if (kind == Kind::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return fail("OpenAL has no loopback device");
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        // Kept as a member because mix() calls it for each stretch of frames; the other two
        // functions are needed only in here.
        d->renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !isSupported || !d->renderSamples_)
            return fail("OpenAL loopback functions missing");
        d->device_ = openLoopback(nullptr);
        if (!d->device_) return fail("cannot open the OpenAL loopback device");
        if (!isSupported(d->device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
            return fail("loopback cannot mix stereo float at " + std::to_string(sampleRate) +
                        " Hz");
        // No HRTF and no limiter: what comes out is the plain sum of the voices.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                sampleRate,
                                ALC_HRTF_SOFT,
                                ALC_FALSE,
                                ALC_OUTPUT_LIMITER_SOFT,
                                ALC_FALSE,
                                0};
        d->context_ = alcCreateContext(d->device_, attrs);
        d->sampleRate_ = sampleRate;
    } else {
        d->device_ = alcOpenDevice(nullptr);
        if (!d->device_) return fail("no OpenAL output device");
        d->context_ = alcCreateContext(d->device_, nullptr);
        ALCint rate = 0;
        alcGetIntegerv(d->device_, ALC_FREQUENCY, 1, &rate);
        d->sampleRate_ = rate;
    }
    if (!d->context_) return fail("cannot create an OpenAL context");
    // The al* calls below act on the current context, so it has to be claimed before them.
    d->makeCurrent();
    alDistanceModel(AL_NONE);  // a 2D game: no fall-off with distance
    // Resamplers are picked by name, since an index means nothing by itself. Without a match
    // resampler_ stays -1 and acquire() leaves the source's default alone.
    if (kind == Kind::Loopback && alIsExtensionPresent("AL_SOFT_source_resampler")) {
        auto nameOf = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
        ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        for (ALint i = 0; nameOf && i < count; ++i)
            if (const ALchar* n = nameOf(AL_RESAMPLER_NAME_SOFT, i);
                n && std::strcmp(n, "Linear") == 0)
                d->resampler_ = i;
    }
    alGetError();
    return d;
}

// Sources go before the buffers they could hold, then the context, then the device it was created
// on. If open() failed before it had a context, only the device is closed. Unsetting the current
// context makes another AudioDevice claim its own on its next call.
AudioDevice::~AudioDevice() {
    if (context_) {
        makeCurrent();
        for (ALuint s : freeSources_) alDeleteSources(1, &s);
        for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

// Two engines (two tests, say) may each hold a device; OpenAL has one current
// context per process, so every entry point claims it first.
void AudioDevice::makeCurrent() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void AudioDevice::dropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            // Clears an older error, so that the check below speaks for this delete alone.
            alGetError();
            alDeleteBuffers(1, &it->second.name);
            // Still attached to a voice being released: try again next sweep.
            if (alGetError() == AL_NO_ERROR) {
                it = buffers_.erase(it);
                continue;
            }
        }
        ++it;
    }
    buffersAtLastSweep_ = buffers_.size();
}

ALuint AudioDevice::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Looked up first, so a clip that already has a buffer never sets off a sweep.
    if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.name;
    // The limit grows with what survived the last sweep, which keeps sweeps rare: the first comes
    // with 16 buffers held, and if 10 survive it, the next comes at 36.
    if (buffers_.size() >= 2 * buffersAtLastSweep_ + 16) dropUnusedBuffers();
    ALuint name = 0;
    alGetError();
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return 0;
    const auto& s = clip->samples();
    // OpenAL takes the size in bytes: 2000 samples of 16 bits are 4000 bytes. It copies them, so
    // the buffer does not depend on the clip's memory afterwards.
    alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 ALsizei(s.size() * sizeof(int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    // The map holds the clip weakly, so caching a buffer does not keep its clip alive;
    // dropUnusedBuffers() sees the expired pointer.
    buffers_[clip->id()] = {clip, name};
    return name;
}

AudioDevice::Voice AudioDevice::acquire(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->frames() == 0) return 0;
    makeCurrent();
    // The buffer comes before the source, so a failed upload has no source to give back.
    ALuint buffer = bufferFor(clip);
    if (!buffer) return 0;
    ALuint s = 0;
    if (!freeSources_.empty()) {
        s = freeSources_.back();
        freeSources_.pop_back();
    } else {
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        // These settings are made once per source and survive its trips through the pool. Gain,
        // pitch and looping do not belong here: a reused source still has its last user's values
        // until set() is called.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        if (resampler_ >= 0) alSourcei(s, AL_SOURCE_RESAMPLER_SOFT, resampler_);
    }
    alSourcei(s, AL_BUFFER, ALint(buffer));
    ++inUse_;
    return s;
}

// Each acquired voice must come back exactly once: a second release would pool the same source
// twice and two sounds would then share it.
void AudioDevice::release(Voice v) {
    if (!v) return;
    makeCurrent();
    // A source must be stopped before its buffer can be changed, and detached before
    // dropUnusedBuffers() can delete that buffer.
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, 0);
    freeSources_.push_back(v);
    --inUse_;
}

void AudioDevice::set(Voice v, float gain, float pitch, bool loop) {
    if (!v) return;
    makeCurrent();
    alSourcef(v, AL_GAIN, gain);
    alSourcef(v, AL_PITCH, pitch);
    alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::start(Voice v) {
    if (!v) return;
    makeCurrent();
    alSourcePlay(v);
}

void AudioDevice::pause(Voice v) {
    if (!v) return;
    makeCurrent();
    alSourcePause(v);
}

void AudioDevice::setListenerGain(float gain) {
    makeCurrent();
    alListenerf(AL_GAIN, gain);
}

void AudioDevice::mix(int64_t frames, std::vector<float>* out) {
    if (frames <= 0) return;
    float* dest;
    if (out) {
        size_t at = out->size();
        // The pointer is taken after resizing, since growing the vector may move its data.
        out->resize(at + size_t(frames) * kChannels);
        dest = out->data() + at;
    } else {
        // Rendered even when nobody wants the samples, because the loopback voices advance only by
        // being rendered.
        scratch_.resize(size_t(frames) * kChannels);
        dest = scratch_.data();
    }
    renderSamples_(device_, dest, int(frames));
}

// Splits the frames at each start. With 100 frames and starts at 30, 30 and 150, it mixes 30,
// starts two voices, mixes 70 and starts the third, whose offset was clamped to 100. The starts
// must be sorted by frame: one that lies before its predecessor is moved up to it.
void AudioDevice::render(int64_t frames, std::span<const Start> starts, std::vector<float>* out) {
    makeCurrent();
    if (kind_ == Kind::Speakers) {
        for (const Start& s : starts) alSourcePlay(s.voice);
        return;
    }
    int64_t done = 0;
    for (const Start& s : starts) {
        int64_t at = std::clamp<int64_t>(s.frame, done, frames);
        mix(at - done, out);
        done = at;
        alSourcePlay(s.voice);
    }
    mix(frames - done, out);
}

}  // namespace engine
