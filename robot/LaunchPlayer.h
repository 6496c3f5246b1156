#pragma once
// The robot player's way from launch to the wash and back: it accepts the
// privacy notice, taps Play, collects the day's reward in the hub when one is
// due, plays one balloon game, goes through the pairs game's menus to level
// 1 of mission 1 and, once it is won, back to the level table and home,
// opens the car wash, swipes the carousel and reads the coins on every
// return. The wash itself and the car tap are the wash robot's (AutoPlayer),
// the balloons the balloon robot's, the pairs board the pairs robot's. Like
// them, it plays only by touch.
#include <memory>

#include "platform/Component.h"
#include "robot/RobotSteps.h"

class LaunchPlayer : public engine::Behaviour<LaunchPlayer> {
public:
    // Puts it into the run, on an object kept across scene loads.
    static LaunchPlayer& addTo(engine::Engine& e);

    // Every visit of the car selection ends with "autoplay: coins N".
    static constexpr const char* kCoinsLine = "autoplay: coins ";
    int swipes = 0;  // carousel swipes made

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    int carSelectionVisits_ = 0;
    bool balloonsPlayed_ = false;
    bool pairsPlayed_ = false;       // the pairs tile was tapped
    bool pairsLevelChosen_ = false;  // it chose the level on the board now
    bool pairsLevelWon_ = false;
    engine::Sequence Play();
    engine::Sequence AcceptNotice();
    engine::Sequence Home();
    engine::Sequence Hub();
    engine::Sequence CollectReward();
    engine::Sequence BalloonGame();
    engine::Sequence PairsLevels();
    engine::Sequence PairsBoard();
    engine::Sequence CarSelection();
    engine::Sequence Swipe();
    // Taps the object at path until the scene changes, for at most limit seconds.
    engine::Task<bool> TapUntilLeft(const char* path, float limit);

    // Shared, not copied: a copy of the robot makes its own in awake().
    std::shared_ptr<RobotSteps> steps_;
};
