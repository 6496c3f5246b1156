#pragma once
// The robot driver of --autoplay in the hill drive. Like a child it plays
// through the touch screen only: it holds the gas pedal, brakes when the car
// tips back or rushes down a steep slope, taps jump when the car is stuck,
// and at the finish taps the win menu's next button. It reads what a child
// sees: the car's tilt and way, the distance and coin numbers, the pedals
// going away at the finish and the win menu. Every drive has a time limit,
// so a run never hangs.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "robot/RobotSteps.h"

class CarController;

class DrivePlayer : public engine::Behaviour<DrivePlayer> {
public:
    // Puts the robot into the run, on an object kept across scene loads.
    static DrivePlayer& addTo(engine::Engine& e);

    float driveTimeLimit = 200;  // game seconds for one drive
    float tipAngle = 35;         // degrees nose up at which it brakes to tip back down
    float descentAngle = 14;     // degrees nose down of a slope it brakes on when fast
    float descentSpeed = 10;     // units per second
    bool tapNext = true;         // after the win menu, go on to the car selection

    // A drive ends, once the win menu shows, with the last line of the robot
    // "autoplay: drive done car=K track=T distance=D coins=C"...
    static constexpr const char* kDoneLine = "autoplay: drive done";
    // ... or, out of time, with a warning line starting so.
    static constexpr const char* kGivenUpLine = "autoplay: drive given up";

    int drivesDone = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    enum class Pedal { None, Gas, Brake };

    engine::Sequence Play();
    engine::Sequence Drive();
    engine::Sequence Hold(Pedal pedal);
    engine::Sequence Jump();
    engine::Sequence TapNext();
    bool Shown(engine::Object* o) const { return o && o->activeInHierarchy(); }
    int shownNumber(const char* path) const;
    std::string summary(int coinsAtStart) const;

    std::shared_ptr<RobotSteps> steps_;
    engine::Handle<CarController> car_;
    engine::Handle<engine::Object> gas_, brake_, jump_;
    Pedal held_ = Pedal::None;
};
