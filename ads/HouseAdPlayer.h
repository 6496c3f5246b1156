#pragma once
// The full-screen screen on which our ad network plays its house clips: a
// few seconds of the game's own pictures, a countdown of the seconds left,
// and a close button that appears when the clip has played. A tap on the
// clip counts as a click; nothing leads out of the game. It lives on the
// main thread and tells the network what happens.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace ads {

class HouseAdPlayer : public engine::Behaviour<HouseAdPlayer> {
public:
    enum class Event { Opened, Clicked, Completed, Closed };
    using Report = std::function<void(Event)>;

    struct Clip {
        std::string name;                       // "Truck", "Bubbles", "Wash"
        std::vector<std::string> keywords;      // what an ad request may ask for
        engine::Handle<engine::Object> object;  // shown only while it plays
    };
    std::vector<Clip> clips;
    engine::Handle<engine::Object> screen;  // everything shown while a clip plays
    engine::Handle<engine::Object> countdownBadge;
    engine::Handle<engine::Text> countdown;       // whole seconds left
    engine::Handle<engine::Image> countdownRing;  // its fill is the share left
    engine::Handle<engine::Object> closeButton;   // appears when the clip has played
    engine::Handle<engine::AudioSource> jingle;
    // Seconds of real time, so a paused game does not hold a clip.
    float clipLength = 5;

    // Offers the clips to the house network of the engine, if it runs one.
    void awake() override;
    void update() override;

    // Starts clip k; false while another plays or when there is no such clip.
    bool play(int clip, Report report);
    bool isPlaying() const { return playing_; }
    int playingClip() const { return playing_ ? clip_ : -1; }
    bool hasPlayed() const { return completed_; }
    float timeLeft() const;

    // The clip's own tap and the close button.
    void ClipTapped();
    void Close();
    const engine::MethodTable& methods() const override;

private:
    void showTimeLeft();
    void tell(Event e);

    Report report_;
    int clip_ = -1;
    float elapsed_ = 0;
    bool playing_ = false;
    bool completed_ = false;
};

}  // namespace ads
