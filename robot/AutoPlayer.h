#pragma once
// The robot player of --autoplay, the game's attract mode and the engine of
// the playthrough tests. It plays as a child would, through the touch screen
// only: it waits for the glowing button, taps it, drags the tool to what is
// left to clean, presses "Next", and drives the car out at the end. It reads
// what a child sees (buttons, glows, dirt) and the tools' public progress
// fields, and never calls the wash controller. Every step has a time limit:
// a tool it cannot finish is logged and left, so a run never hangs.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "robot/RobotFinger.h"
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
    engine::Sequence PlayBay(int bay);
    engine::Sequence DoAction(int action);
    engine::Sequence DragTool(ToolJob job, int action);
    engine::Sequence Reach(const ToolJob& job, const RobotTarget& target, int action);
    engine::Sequence WatchTool(int action);
    engine::Sequence DriveOut();
    engine::Sequence GoHome();
    engine::Sequence PickCar();
    // Taps the object until worked() holds, for at most limit seconds.
    engine::Sequence TapObject(engine::Handle<engine::Object> target, std::function<bool()> worked,
                               float limit);
    // Something to co_await: until pred holds, for at most seconds of game time.
    engine::UntilWait WaitFor(std::function<bool()> pred, float seconds) const;

    // One frame of steering: moves the finger so that probe comes nearer to target.
    void Steer(engine::Vec3 probe, engine::Vec3 target);
    bool Aborted() const;  // the wash scene went away under the robot
    bool Shown(const char* path) const;
    bool Blocked() const;  // the input blocker is up
    double Now() const;

    std::optional<RobotFinger> finger_;
    engine::Handle<Gameplay> wash_;  // the controller of the wash being played
    int sceneLoads_ = 0;
    int washLoad_ = -1;
    int listener_ = 0;
    // Results of the last step, since sequences return nothing.
    bool tapOk_ = false;
    bool bayOk_ = false;
    bool reachOk_ = false;
};
