#pragma once
// The steps a robot player is made of, over its finger: waits with a time
// limit, taps on what the scene shows, and what a robot reads from the
// screen before it taps (is it shown, is the screen blocked). Every step
// ends by its limit at the latest and tells its caller whether it worked; a
// step that gives up says so in one log line. A robot component makes one
// in awake() and awaits the steps from its own sequences, so they end with
// the robot.
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "robot/RobotFinger.h"

class RobotSteps {
public:
    // Log lines begin with "<name>: ".
    RobotSteps(engine::Component& owner, std::string name);
    ~RobotSteps();
    RobotSteps(const RobotSteps&) = delete;
    RobotSteps& operator=(const RobotSteps&) = delete;

    RobotFinger& finger() { return finger_; }
    // Scenes loaded since the robot came: a step notices the scene going away.
    int sceneLoads() const { return sceneLoads_; }
    double now() const;  // game seconds
    // The object at path is there and active.
    bool shown(std::string_view path) const;
    // The game's input blocker is up, so a tap would do nothing.
    bool blocked() const;

    void say(const std::string& line) const;   // an info line
    void warn(const std::string& line) const;  // a warning line

    // Until pred holds, for at most seconds of game time: whether it held.
    // Given what it waits for, a wait that runs out says so in one line; a
    // wait whose running out is an answer in itself goes without.
    engine::Task<bool> waitFor(std::function<bool()> pred, float seconds, std::string what = {});
    // Taps the target whenever it is shown, nothing blocks the screen and a
    // press there lands on it, until worked() holds (looked at for settle
    // seconds after each tap), the scene changes, the target is destroyed or
    // limit seconds pass. Whether it worked; a tap that gives up in its own
    // scene says so in one line.
    engine::Task<bool> tapObject(engine::Handle<engine::Object> target,
                                 std::function<bool()> worked, float limit, float settle = 0.5f);
    // The same for the object at a path, looked up again before every tap,
    // so it may come late.
    engine::Task<bool> tapPath(std::string path, std::function<bool()> worked, float limit,
                               float settle = 0.5f);

private:
    engine::Task<bool> tapUntil(std::function<engine::Object*()> find, bool mayComeLate,
                                std::string name, std::function<bool()> worked, float limit,
                                float settle);

    engine::Component& owner_;
    std::string prefix_;
    RobotFinger finger_;
    int sceneLoads_ = 0;
    int listener_ = 0;
};
