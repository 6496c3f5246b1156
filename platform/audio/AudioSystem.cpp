/*
 * Drives the sources, the device and the clip cache once per frame. Sources report in through
 * touched() and retire(), which act at once if this frame is already mixed and otherwise leave the
 * work to endOfFrame(). That advances the sources, renders the same interval and only then applies
 * the changes, so the mix holds the state from before them. Clips come from clip(), whose decodes
 * run on workers or on first need. Without a device, the same steps run with nothing rendered.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace engine {

namespace {

// Whether a sound card or sound server could be there at all. Asking OpenAL
// on a machine with neither makes the ALSA library print a screenful of
// errors that OpenAL's own log level cannot silence.
bool soundOutputPossible() {
    namespace fs = std::filesystem;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return true;
    if (const char* s = std::getenv("PULSE_SERVER"); s && *s) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        return fs::exists(fs::path(run) / "pulse" / "native", ec) ||
               fs::exists(fs::path(run) / "pipewire-0", ec);
    return false;
}

}  // namespace

// The current frame counts as already mixed, so whatever is played before the next one goes
// straight to the device, and an endOfFrame() in this frame mixes nothing.
AudioSystem::AudioSystem(Engine& engine, AudioSettings settings)
    : engine_(engine), settings_(std::move(settings)), lastMixFrame_(engine.time().frameCount) {
    // OpenAL Soft reads this once, at its first call; keep its own chatter off
    // unless whoever runs us asked for it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    AudioOutput wanted = settings_.output;
    if (wanted == AudioOutput::Auto)
        wanted = engine.config().headless ? AudioOutput::Loopback : AudioOutput::Speakers;
    openOutput(wanted);
}

void AudioSystem::openOutput(AudioOutput wanted) {
    // Set before any return, so a silent run has a rate to count framesMixed_ with.
    sampleRate_ = settings_.loopbackRate;
    if (wanted == AudioOutput::Null) return;
    if (wanted == AudioOutput::Speakers && !soundOutputPossible()) {
        engine_.log().info("No sound output on this machine: audio runs silent");
        return;
    }
    std::string error;
    device_ = AudioDevice::open(
        wanted == AudioOutput::Loopback ? AudioDevice::Kind::Loopback : AudioDevice::Kind::Speakers,
        settings_.loopbackRate, &error);
    if (!device_) {
        engine_.log().info("Audio runs silent: " + error);
        return;
    }
    output_ = wanted;
    sampleRate_ = device_->sampleRate();
}

AudioSystem::~AudioSystem() {
    // Objects normally go before subsystems; a source that outlives us must
    // not reach back.
    for (auto& h : sources_)
        if (AudioSource* s = h.get()) {
            // These voices end with the device. Zeroed, they cannot be handed back by a source
            // that stops later.
            for (auto& p : s->playbacks_) p.voice = 0;
            s->system_ = nullptr;
        }
    if (device_)
        for (uint32_t v : retired_) device_->release(v);
}

bool AudioSystem::mixedThisFrame() const {
    return engine_.time().frameCount == lastMixFrame_;
}

void AudioSystem::touched(AudioSource& source) {
    // system_ doubles as the mark of being in sources_, which keeps a source from being listed
    // twice.
    if (!source.system_) {
        source.system_ = this;
        sources_.emplace_back(&source);
    }
    if (mixedThisFrame()) source.sync(device_.get());
}

// Before the mix, the voice is only queued: releasing it would stop it at once and cut the sound
// out of the interval about to be rendered.
void AudioSystem::retire(uint32_t voice) {
    if (!voice || !device_) return;
    if (mixedThisFrame()) {
        device_->release(voice);
    } else {
        retired_.push_back(voice);
    }
}

void AudioSystem::setListenerVolume(float volume) {
    // Stored even without a device, so listenerVolume() still answers. Several changes in one
    // frame need no queue: endOfFrame() reads the last value.
    listenerVolume_ = std::clamp(volume, 0.f, 1.f);
    if (!device_) return;
    if (mixedThisFrame()) {
        device_->setListenerGain(listenerVolume_);
    } else {
        listenerPending_ = true;
    }
}

// One decode, run by a worker or by the main thread, whichever comes first.
struct AudioSystem::DecodeJob {
    std::once_flag once;
    std::packaged_task<DecodedSound()> task;
    void run() {
        // A packaged task may run only once. If a worker is in the middle of it, the main thread
        // waits here until it is done, then finds the result in the future.
        std::call_once(once, [this] { task(); });
    }
};

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const auto path = AudioClip::resolve(settings_.assetDir, name);
    std::shared_ptr<const AudioClip> c;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine_.log().warning("Sound clip not loaded: cannot open " + path.string());
    } else {
        auto decode = [path] { return AudioClip::decodeFile(path); };
        if (settings_.backgroundDecode) {
            auto job = std::make_shared<DecodeJob>();
            job->task = std::packaged_task<DecodedSound()>(decode);
            c = AudioClip::pending(path.stem().string(), job->task.get_future(),
                                   [job] { job->run(); });
            held_.push_back(std::move(job));
        } else {
            // Deferred means the decode runs on the thread that first asks for the result, and not
            // at all for a clip nobody needs.
            c = AudioClip::pending(path.stem().string(), std::async(std::launch::deferred, decode));
        }
        decoding_.push_back(c);
    }
    // A null is cached too, so a missing file costs one look at the disk and one warning.
    clips_.emplace(std::string(name), c);
    return c;
}

void AudioSystem::reportDecodes() {
    if (!held_.empty() && engine_.time().frameCount >= 2) {
        if (!decoder_) decoder_ = std::make_unique<WorkerPool>(WorkerPool::defaultThreads(2));
        // Posting a job that the main thread has already run does no harm, since run() then does
        // nothing.
        for (auto& job : held_) decoder_->post([job] { job->run(); });
        held_.clear();
    }
    // A clip leaves the list on the first pass that finds it ready, so an error is logged once.
    std::erase_if(decoding_, [this](const std::shared_ptr<const AudioClip>& c) {
        if (!c->ready()) return false;
        if (!c->error().empty()) engine_.log().warning("Sound clip not loaded: " + c->error());
        return true;
    });
}

int AudioSystem::voicesInUse() const {
    return device_ ? device_->voicesInUse() : 0;
}

// Counts sources, not sounds: one with a clip and two one-shots counts as one, and paused sources
// count too.
int AudioSystem::activeSources() const {
    return int(std::count_if(sources_.begin(), sources_.end(),
                             [](const Handle<AudioSource>& h) { return h && h->playbackCount(); }));
}

void AudioSystem::endOfFrame() {
    reportDecodes();
    // A second call in the same frame would advance every source by the same time again.
    if (mixedThisFrame()) return;
    const double dt = engine_.time().unscaledDeltaTime;

    // 1. Every playback the mixer holds moves on by the frame's time.
    std::vector<AudioSource::TimedStart> timed;
    for (auto& h : sources_)
        if (AudioSource* s = h.get()) s->advance(dt, &timed);

    // 2. The mix of the same interval, delayed starts placed on their frame.
    const int64_t from = framesMixed_;
    const double startSeconds = mixedSeconds_;
    mixedSeconds_ += dt;
    // Rounds the running total, not each frame, so errors do not add up. At 48000 Hz and 1/144 s
    // per frame, the totals 333, 667 and 1000 give mixes of 333, 334 and 333 frames.
    framesMixed_ = std::llround(mixedSeconds_ * sampleRate_);
    if (device_) {
        std::vector<AudioDevice::Start> starts;
        starts.reserve(timed.size());
        // Offsets are rounded on the same time line as the total: at 48000 Hz, an interval
        // beginning at 1 s and an offset of 0.005 s give 48240 - 48000 = 240. Playbacks without a
        // voice have nothing to start.
        for (const auto& t : timed)
            if (t.voice)
                starts.push_back(
                    {std::llround((startSeconds + t.offset) * sampleRate_) - from, t.voice});
        // render() needs ascending frames, and the list is in source order so far.
        std::stable_sort(starts.begin(), starts.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
        device_->render(framesMixed_ - from, starts, capture_ ? &captured_ : nullptr);
    }
    // From here on, retire() and touched() reach the device directly.
    lastMixFrame_ = engine_.time().frameCount;

    // 3. What changed during the frame is heard from here on.
    if (device_) {
        // Released before the sources sync, so their sources are back in the pool when sync()
        // acquires voices for new sounds.
        for (uint32_t v : retired_) device_->release(v);
        if (listenerPending_) device_->setListenerGain(listenerVolume_);
    }
    retired_.clear();
    listenerPending_ = false;
    for (auto& h : sources_)
        if (AudioSource* s = h.get()) {
            s->sync(device_.get());
            if (s->finished()) engine_.scene().destroy(s->object());
        }
    // A source with nothing left to play is dropped and its pointer cleared, so that its next
    // touch() lists it again. Handles whose source is gone are dropped as well.
    std::erase_if(sources_, [](const Handle<AudioSource>& h) {
        AudioSource* s = h.get();
        if (s && s->playbacks_.empty()) s->system_ = nullptr;
        return !s || !s->system_;
    });
}

}  // namespace engine
