#pragma once
// The robot player's way from launch to the wash and back: it accepts the
// privacy notice, taps Play, collects the day's reward in the hub when one is
// due, plays one balloon game, opens the hill drive's garage (an owned car and
// level, one upgrade step when the coins reach, start), and after the drive
// swipes the carousel and reads the coins on every return. The wash itself and the car tap are the
// wash robot's (AutoPlayer), the balloons the balloon robot's, the drive the
// drive robot's (DrivePlayer). Like them, it
// plays only by touch.
#include <optional>

#include "platform/Component.h"
#include "robot/RobotFinger.h"

class LaunchPlayer : public engine::Behaviour<LaunchPlayer> {
public:
    // Puts it into the run, on an object kept across scene loads.
    static LaunchPlayer& addTo(engine::Engine& e);

    // Every visit of the car selection ends with "autoplay: coins N".
    static constexpr const char* kCoinsLine = "autoplay: coins ";
    // The garage ends with "autoplay: garage car=K level=L bought=B" before the drive loads.
    static constexpr const char* kGarageLine = "autoplay: garage";
    int swipes = 0;  // carousel swipes made

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    int carSelectionVisits_ = 0;
    bool balloonsPlayed_ = false;
    bool garageVisited_ = false;
    engine::Sequence Play();
    engine::Sequence AcceptNotice();
    engine::Sequence Home();
    engine::Sequence Hub();
    engine::Sequence CollectReward();
    engine::Sequence BalloonGame();
    engine::Sequence Garage();
    // Steps a garage picker back toward its first item until the shown one is owned, then chooses it.
    engine::Sequence PickOwned(const std::string& picker);
    engine::Sequence TapShown(const std::string& path);
    engine::Sequence CarSelection();
    engine::Sequence Swipe();
    // Taps the object at path once it shows and nothing blocks it, until the
    // scene changes or limit seconds pass.
    engine::Sequence TapUntilLeft(const char* path, float limit);
    engine::UntilWait WaitFor(std::function<bool()> pred, float seconds) const;
    bool Shown(const char* path) const;
    bool Blocked() const;

    std::optional<RobotFinger> finger_;
    int sceneLoads_ = 0;
    int listener_ = 0;
};
