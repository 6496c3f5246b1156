#pragma once
// A sound emitter on a scene object: one clip with volume, pitch, loop and
// mute, played from the start, after a delay, or as overlapping one-shots.
//
// The source keeps its own playback state (is it playing, where in the clip)
// and advances it by the unscaled frame time, the same with or without a
// sound device, so game logic and tests see identical timing in windowed,
// headless and silent runs. The AudioSystem mirrors that state into OpenAL.
// Without an AudioSystem in the engine a source still keeps its state and
// advances it in its own update; nothing is heard.
//
// Sources are not positional: the game is 2D and every sound is heard at full
// volume wherever it is played.
//
// How the game's sound service uses it: each slot is one AudioSource on a
// child object of the service. "Play only when not playing" is the service's
// own test, `if (!slot.isPlaying()) slot.play();`, so a looping tool sound is
// not restarted, while play() itself always restarts from the start (the
// button click). Muting a slot is setMute(), which keeps it running silently;
// a fade-out is setVolume() each frame and stop() at the end; a delayed
// pop-up sound is playDelayed(). The master mute is the listener volume
// (AudioSystem::setListenerVolume).
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace engine {

class AudioSystem;
class AudioDevice;

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings, not the playback: it starts silent.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // Plays the clip each time the source becomes enabled and active.
    // Off by default, so a scene plays only what it asks for.
    bool playOnAwake = false;

    // Another clip stops the current playback (one-shots carry on).
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setVolume(float volume);  // 0 to 1
    float volume() const { return volume_; }
    // Speed and tone together: 2 is an octave up and ends in half the time.
    void setPitch(float pitch);  // 0 to 3
    float pitch() const { return pitch_; }
    void setLoop(bool on);
    bool loop() const { return loop_; }
    // Silences the source; it keeps playing (and its time runs) unheard.
    void setMute(bool on);
    bool mute() const { return mute_; }

    // Plays the clip from the start; a playing clip restarts. Needs a clip and
    // an enabled source on an active object.
    void play();
    // As play(), heard after `seconds` of unscaled time. Counts as playing
    // from the call, so a "play unless playing" test leaves it alone.
    void playDelayed(float seconds);
    // Stops the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    // Plays a clip once over whatever else the source plays, at the source's
    // volume times volumeScale and at its pitch. Leaves clip() and time() alone.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // The clip or a one-shot is playing (or waits out its delay), not paused.
    bool isPlaying() const { return !paused_ && !playbacks_.empty(); }
    bool isPaused() const { return paused_; }
    // Seconds into the clip: 0 when stopped or still waiting out a delay.
    float time() const;
    // Sounds now held: the clip and any one-shots.
    int playbackCount() const { return int(playbacks_.size()); }
    // Whether clip is among the sounds held now (as the clip or a one-shot).
    bool holds(const AudioClip& clip) const {
        for (const Playback& p : playbacks_)
            if (p.clip.get() == &clip) return true;
        return false;
    }

    // Plays a clip once on a new object "One shot audio" at position, which
    // removes itself when the clip has ended.
    static AudioSource& playClipAtPoint(Engine& engine, std::shared_ptr<const AudioClip> clip,
                                        Vec3 position, float volume = 1);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    friend class AudioSystem;

    struct Playback {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // seconds into the clip
        double delay = 0;     // unscaled seconds left before it is heard
        bool scheduled = false;
        bool oneShot = false;
        float volumeScale = 1;
        // What the mixer was last told. Time advances by these, so a change
        // made during a frame counts from where the mixer applies it.
        bool mixing = false;
        bool mixPaused = false;
        bool mixLoop = false;
        float mixPitch = 1;
        uint32_t voice = 0;  // the AudioDevice's voice, 0 for none
    };
    // A delayed playback heard `offset` seconds into the interval advanced.
    struct TimedStart {
        double offset;
        uint32_t voice;
    };

    AudioSystem* audioSystem() const;
    void start(double delay);
    void removeMain();
    void retire(Playback& p);
    // A state change: the mixer takes it up now or at the end of the frame.
    void touch();
    // Moves every playback the mixer holds on by dt seconds; ended ones go.
    void advance(double dt, std::vector<TimedStart>* starts);
    // Tells the mixer (and OpenAL, when there is a device) the current state.
    void sync(AudioDevice* device);
    bool finished() const { return destroyWhenDone_ && playbacks_.empty(); }

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;

    std::vector<Playback> playbacks_;
    bool paused_ = false;
    bool destroyWhenDone_ = false;
    AudioSystem* system_ = nullptr;  // set while the system tracks this source
};

}  // namespace engine
