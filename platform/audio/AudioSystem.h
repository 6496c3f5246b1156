#pragma once
// The engine's audio: owns the OpenAL Soft output, the clip cache and the
// listener volume, and once per frame advances every playing AudioSource by
// the frame's unscaled time and mirrors it into OpenAL.
//
// Outputs:
//  - Speakers: the real output device, for windowed runs.
//  - Loopback: OpenAL Soft's loopback device mixes exactly the frames of each
//    engine frame into memory, so a headless run is deterministic and a test
//    can measure what came out (setCapture / takeCapture).
//  - Null: no OpenAL at all; sources keep exactly the same state and timing.
// A device that cannot open falls back to Null with one log line.
//
// The mix of a frame is made at its end: whatever was started, stopped or
// changed during the frame is heard from the next frame on, and a sound
// started in frame N has time() = one frame's delta after frame N + 1.
//
// The game's sound service (the slots of the shell) needs nothing from here
// beyond AudioSource; the home screen's master mute is setListenerVolume(0/1).
// Add it once (its work is at the end of the frame, so its place among the
// subsystems hardly matters):
//   engine.addSubsystem(std::make_unique<engine::AudioSystem>(engine));
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Subsystem.h"
#include "platform/WorkerPool.h"
#include "platform/audio/AudioClip.h"

namespace engine {

class Engine;
class AudioDevice;
class AudioSource;

enum class AudioOutput { Auto, Speakers, Loopback, Null };

struct AudioSettings {
    // Auto: the loopback mix in headless runs, the speakers otherwise.
    AudioOutput output = AudioOutput::Auto;
    int loopbackRate = 48000;                            // Hz of the loopback mix
    std::filesystem::path assetDir = CARWASH_ASSET_DIR;  // where clip names point
    // Decode clips on a worker thread (windowed runs): those asked for before
    // the first frame is on screen go to the workers once it is, so they do
    // not compete with it, and a clip played sooner decodes right then.
    // Otherwise on the main thread when first needed, which costs a headless
    // run only the sounds it plays.
    bool backgroundDecode = false;
};

class AudioSystem : public Subsystem {
public:
    static constexpr int kChannels = 2;  // the loopback mix is interleaved stereo

    explicit AudioSystem(Engine& engine, AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // What actually opened: Speakers, Loopback or Null.
    AudioOutput output() const { return output_; }

    // Global gain over every source; 0 silences everything.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    // A clip by asset name ("sounds/coin"), loaded once; a missing file is
    // logged once and stays null. The clip comes back at once and decodes as
    // the settings say; a file that does not decode is logged once at the end
    // of the frame that found out, and its clip stays silent.
    std::shared_ptr<const AudioClip> clip(std::string_view name);

    // Keeps the loopback mix in memory (interleaved stereo float at
    // sampleRate()) until taken. Off by default: a long run would pile it up.
    void setCapture(bool on) { capture_ = on; }
    std::vector<float> takeCapture() { return std::move(captured_); }
    int sampleRate() const { return sampleRate_; }
    // Frames of mix made since the start (counted in Null mode as well).
    int64_t framesMixed() const { return framesMixed_; }
    // OpenAL sources now holding a sound; 0 without a device.
    int voicesInUse() const;
    // Sources with something to play.
    int activeSources() const;

    void endOfFrame() override;

private:
    friend class AudioSource;
    // The source changed its playback: track it, and tell the mixer now when
    // this frame's mix is already made.
    void touched(AudioSource& source);
    // Frees a voice: after the mix of this frame, so what played still sounds.
    void retire(uint32_t voice);
    bool mixedThisFrame() const;
    void openOutput(AudioOutput wanted);
    // Logs the decodes that have finished badly since the last frame.
    void reportDecodes();

    Engine& engine_;
    AudioSettings settings_;
    AudioOutput output_ = AudioOutput::Null;
    std::unique_ptr<AudioDevice> device_;
    int sampleRate_ = 48000;

    std::vector<Handle<AudioSource>> sources_;
    std::vector<uint32_t> retired_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<std::shared_ptr<const AudioClip>> decoding_;  // not yet taken in
    std::unique_ptr<WorkerPool> decoder_;
    struct DecodeJob;
    std::vector<std::shared_ptr<DecodeJob>> held_;  // for the workers, after the first frame
    float listenerVolume_ = 1;
    bool listenerPending_ = false;

    long long lastMixFrame_;
    double mixedSeconds_ = 0;
    int64_t framesMixed_ = 0;
    bool capture_ = false;
    std::vector<float> captured_;
};

}  // namespace engine
