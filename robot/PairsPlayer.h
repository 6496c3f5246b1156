#pragma once
// The robot player of the pairs board ("Game" with --autoplay). It plays like
// a child with a good memory, through the touch screen only: it looks at the
// pictures while they show, remembers every card it has seen, taps a pair it
// knows or a card it has not seen yet, waits for a wrong pair to turn back,
// and taps the win dialog's next button to go on. Every level has a time
// limit: a level it cannot win is logged and left, so a run never hangs.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "robot/RobotFinger.h"

namespace engine {
class Sprite;
}
class GridCell;

class PairsPlayer : public engine::Behaviour<PairsPlayer> {
public:
    // Puts the robot into the run, on an object kept across scene loads.
    static PairsPlayer& addTo(engine::Engine& e);

    float reactionSeconds = 0.35f;  // between seeing something and tapping
    // Off: after a won level it leaves the win dialog to whoever drives the
    // run (the launch robot goes back to the level table from there).
    bool playOn = true;
    float lookSeconds = 0.4f;  // how long it looks at a card it has just opened

    int levelsDone = 0;
    // A won level ends with "autoplay: pairs level done mission=M level=L stars=S".
    static constexpr const char* kDoneLine = "autoplay: pairs level done";
    // A level begins with "autoplay: pairs level begins mission=M level=L stars=S",
    // S being the stars kept from earlier wins.
    static constexpr const char* kBeginLine = "autoplay: pairs level begins";

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    struct Card {
        engine::Handle<GridCell> cell;
        std::shared_ptr<engine::Sprite> picture;  // null until seen
        bool matched = false;
    };
    engine::Sequence Play();
    engine::Sequence PlayLevel();
    engine::Sequence Look(float seconds);
    engine::Sequence Open(Card& card);
    engine::Sequence TapObject(const char* path);
    engine::UntilWait WaitFor(std::function<bool()> pred, float seconds) const;

    bool FaceUp(const GridCell& cell) const;
    bool Shown(const char* path) const;
    // Indexes into cards_: a pair seen but not matched, or a card not seen yet.
    std::optional<std::pair<size_t, size_t>> KnownPair() const;
    std::optional<size_t> Unseen(std::optional<size_t> besides = std::nullopt) const;
    std::optional<size_t> Partner(size_t of) const;
    void Remember();
    std::string Where() const;  // "mission=M level=L"

    std::optional<RobotFinger> finger_;
    std::vector<Card> cards_;
    int sceneLoads_ = 0;
    int listener_ = 0;
    bool opened_ = false;  // the last Open() turned its card face up
};
