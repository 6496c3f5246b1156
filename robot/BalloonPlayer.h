#pragma once
// The robot player of the balloon game: it pops balloons through the touch
// screen only, the way a child would, at a child's pace, coins first, and
// reads the result panel when the plane has reached its flag.
#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "robot/RobotSteps.h"

class BalloonPlayer : public engine::Behaviour<BalloonPlayer> {
public:
    // Puts it into the run, on an object kept across scene loads.
    static BalloonPlayer& addTo(engine::Engine& e);

    // A game ends with "autoplay: balloons done score=S coins=C".
    static constexpr const char* kDoneLine = "autoplay: balloons done";
    float reactionSeconds = 0.3f;  // between two taps
    float gameTimeLimit = 150;     // game seconds before it gives a game up

    int gamesDone = 0;
    int taps = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Sequence Play();
    engine::Sequence PlayGame();
    // The balloon to tap next and where, or none.
    std::optional<engine::Vec3> NextTap() const;
    std::string TextAt(const std::string& path) const;

    // Shared, not copied: a copy of the robot makes its own in awake().
    std::shared_ptr<RobotSteps> steps_;
};
