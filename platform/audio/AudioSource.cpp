/*
 * Holds the sounds of one scene object as a list of playbacks and keeps their time. Public calls
 * change the list or the settings and then call touch(), which has the AudioSystem take the change
 * up now or at the end of the frame. There advance() moves the playbacks on by what the mixer was
 * last told, and sync() afterwards tells it the new state. Without an AudioSystem, touch() syncs
 * at once and update() does the advancing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

// The playbacks are left out because their voices belong to the other source; two owners would
// release the same voice twice. The tracking pointer and destroyWhenDone_ start at their defaults
// as well.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_) {}

AudioSource::~AudioSource() {
    // Normally stopped in onDisable/onDestroy; this covers a source dropped
    // before it was ever awake.
    for (Playback& p : playbacks_) retire(p);
}

AudioSystem* AudioSource::audioSystem() const {
    return system_ ? system_ : engine().subsystem<AudioSystem>();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Only the old clip's playback goes, and the new clip waits for a play(). One-shots keep their
    // own clip pointers, so they are unaffected.
    removeMain();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    if (volume == volume_) return;
    volume_ = volume;
    if (!playbacks_.empty()) touch();
}

void AudioSource::setPitch(float pitch) {
    pitch = std::clamp(pitch, 0.f, 3.f);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    if (!playbacks_.empty()) touch();
}

void AudioSource::setLoop(bool on) {
    if (on == loop_) return;
    loop_ = on;
    if (!playbacks_.empty()) touch();
}

void AudioSource::setMute(bool on) {
    if (on == mute_) return;
    mute_ = on;
    if (!playbacks_.empty()) touch();
}

void AudioSource::play() {
    start(0);
}

void AudioSource::playDelayed(float seconds) {
    start(std::max(0.f, seconds));
}

void AudioSource::start(double delay) {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        log().warning("Cannot play a disabled audio source on " + object().path());
        return;
    }
    // Keeps at most one playback that is not a one-shot, which time() and removeMain() rely on
    // when they take the first they find.
    removeMain();
    // The pause covers the whole source, so playing the clip also lets paused one-shots go on.
    paused_ = false;
    Playback p;
    p.clip = clip_;
    p.scheduled = delay > 0;
    p.delay = delay;
    playbacks_.push_back(std::move(p));
    touch();
}

// Leaves paused_ as it is: a one-shot added to a paused source waits for unPause(). The scale has
// no upper limit, so volume 0.5 with scale 3 gives a gain of 1.5.
void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        log().warning("Cannot play a disabled audio source on " + object().path());
        return;
    }
    Playback p;
    p.clip = std::move(clip);
    p.oneShot = true;
    p.volumeScale = std::max(0.f, volumeScale);
    playbacks_.push_back(std::move(p));
    touch();
}

void AudioSource::stop() {
    for (Playback& p : playbacks_) retire(p);
    playbacks_.clear();
    paused_ = false;
}

void AudioSource::pause() {
    if (paused_ || playbacks_.empty()) return;
    paused_ = true;
    touch();
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    touch();
}

float AudioSource::time() const {
    for (const Playback& p : playbacks_)
        if (!p.oneShot) return p.scheduled ? 0.f : float(p.position);
    return 0;
}

void AudioSource::removeMain() {
    auto it = std::find_if(playbacks_.begin(), playbacks_.end(),
                           [](const Playback& p) { return !p.oneShot; });
    if (it == playbacks_.end()) return;
    retire(*it);
    playbacks_.erase(it);
    // An empty source is never left paused, or the next one-shot would wait for an unPause()
    // nobody has reason to call.
    if (playbacks_.empty()) paused_ = false;
}

// Clearing the voice here makes a second call harmless, such as the destructor's after stop().
void AudioSource::retire(Playback& p) {
    if (p.voice && system_) system_->retire(p.voice);
    p.voice = 0;
}

void AudioSource::touch() {
    if (AudioSystem* s = audioSystem()) {
        s->touched(*this);
    } else {
        sync(nullptr);  // no mixer: the change holds at once
    }
}

void AudioSource::advance(double dt, std::vector<TimedStart>* starts) {
    for (Playback& p : playbacks_) {
        // Judged by what the mixer was told, not by paused_: a sound paused during this frame was
        // still heard in it and has to move on.
        if (!p.mixing || p.mixPaused) continue;
        double t = dt;
        if (p.scheduled) {
            if (p.delay > t) {
                p.delay -= t;
                continue;
            }
            // The rest of the interval is played. With 0.05 s of delay left and dt 0.1, the voice
            // starts at offset 0.05 and the position moves on by 0.05 times the pitch.
            t -= p.delay;
            if (starts) starts->push_back({p.delay, p.voice});
            p.delay = 0;
            p.scheduled = false;
        }
        p.position += t * p.mixPitch;
        const double length = p.clip->lengthSeconds();
        if (p.position >= length) {
            if (p.mixLoop && length > 0) {
                // Keeps the overshoot, so the loop does not drift: 2.3 s into a 2 s clip becomes
                // 0.3.
                p.position = std::fmod(p.position, length);
            } else {
                retire(p);
                p.clip.reset();  // marks it ended
            }
        }
    }
    // Removed only after the loop, as erasing inside it would upset the iteration.
    std::erase_if(playbacks_, [](const Playback& p) { return !p.clip; });
    if (playbacks_.empty()) paused_ = false;
}

void AudioSource::sync(AudioDevice* device) {
    for (Playback& p : playbacks_) {
        // One-shots ignore the source's loop setting, otherwise they would never end.
        const bool loop = !p.oneShot && loop_;
        const float gain = mute_ ? 0.f : volume_ * p.volumeScale;
        if (!p.mixing) {
            // Started once its clip is decoded, from its beginning: a sound
            // a frame or two late, never a frame held up for a decode (the
            // music at the start takes tens of milliseconds).
            if (p.clip->decodingElsewhere()) continue;
            // Time starts to count here, because advance() skips a playback that is not mixing.
            p.mixing = true;
            if (device) {
                p.voice = device->acquire(p.clip);
                device->set(p.voice, gain, pitch_, loop);
                // A scheduled voice is only made ready; advance() reports it when its delay runs
                // out and render() starts it.
                if (!p.scheduled && !paused_) device->start(p.voice);
            }
        } else if (device) {
            device->set(p.voice, gain, pitch_, loop);
            // Acts only when the pause state changes, since starting a source that is already
            // playing would rewind it.
            if (paused_ && !p.mixPaused) device->pause(p.voice);
            if (!paused_ && p.mixPaused && !p.scheduled) device->start(p.voice);
        }
        // Recorded last, because the tests above compare against the previous values.
        p.mixPaused = paused_;
        p.mixLoop = loop;
        p.mixPitch = pitch_;
    }
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::update() {
    if (audioSystem()) return;  // the system advances every source at the end of the frame
    advance(Component::time().unscaledDeltaTime, nullptr);
    if (finished()) scene().destroy(object());
}

AudioSource& AudioSource::playClipAtPoint(Engine& engine, std::shared_ptr<const AudioClip> clip,
                                          Vec3 position, float volume) {
    Object& o = engine.scene().createObject("One shot audio");
    o.transform().setPosition(position);
    auto& source = o.addComponent<AudioSource>();
    source.destroyWhenDone_ = true;
    source.setVolume(volume);
    source.setClip(std::move(clip));
    source.play();
    // A source that could not start is not tracked, so endOfFrame() would never find it finished
    // and the object would stay in the scene.
    if (source.playbacks_.empty()) engine.scene().destroy(o);
    return source;
}

}  // namespace engine
