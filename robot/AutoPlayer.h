#pragma once
// The robot player of --autoplay, the game's attract mode and the engine of
// the playthrough tests. It plays as a child would, through the touch screen
// only: it waits for the glowing button, taps it, drags the tool to what is
// left to clean, presses "Next", and drives the car out at the end. It reads
// what a child sees (buttons, glows, dirt) and the tools' public progress
// fields, and never calls the wash controller. Every step has a time limit:
// a tool it cannot finish is logged and left, so a run never hangs.
#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "robot/RobotSteps.h"
#include "robot/ToolJob.h"

class Gameplay;

class AutoPlayer : public engine::Behaviour<AutoPlayer> {
public:
    // Puts the robot into the run, on an object kept across scene loads.
    static AutoPlayer& addTo(engine::Engine& e);

    float fingerSpeed = 14;      // world units per second, at most
    float fingerGain = 6;        // share of the remaining way per second
    float actionTimeLimit = 60;  // game seconds for one tool action
    float bayTimeLimit = 240;    // game seconds for one bay
    float pedalSeconds = 3;      // how long it steps on the gas in the drive-out
    bool playOn = true;          // after a wash: home, and on to the next car

    // What it has done, for the tests and the log.
    int washesDone = 0;
    std::string givenUp;  // codes of the actions it could not finish in the last wash

    // A wash ends with the log line "autoplay: wash done car=K stars=N".
    static constexpr const char* kDoneLine = "autoplay: wash done";
    // ... or, when an action could not be finished, with a warning line starting so.
    static constexpr const char* kGivenUpLine = "autoplay: wash given up";

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Stars of action 1..11 on the wash controller (its public fields).
    static int stars(const Gameplay& g, int action);

private:
    engine::Sequence Play();
    engine::Sequence Wash();
    // Whether everything the bay keeps was done and "Next" tapped.
    engine::Task<bool> PlayBay(int bay);
    engine::Sequence DoAction(int action);
    engine::Sequence DragTool(ToolJob job, int action);
    // Whether the tool got to the target (or took over): false when it ran out of time there.
    engine::Task<bool> Reach(const ToolJob& job, const RobotTarget& target, int action);
    engine::Sequence WatchTool(int action);
    engine::Sequence DriveOut();
    engine::Sequence GoHome();
    engine::Sequence PickCar();

    // One frame of steering: moves the finger so that probe comes nearer to target.
    void Steer(engine::Vec3 probe, engine::Vec3 target);
    bool Aborted() const;  // the wash scene went away under the robot
    double Now() const;
    RobotFinger& finger() { return steps_->finger(); }

    // Shared, not copied: a copy of the robot makes its own in awake().
    std::shared_ptr<RobotSteps> steps_;
    engine::Handle<Gameplay> wash_;  // the controller of the wash being played
    int washLoad_ = -1;
};
