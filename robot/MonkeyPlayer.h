#pragma once
// Random play over every screen: the player of --monkey. Around each frame it
// presses, drags, lifts and multi-taps at random places and on random
// buttons, presses the back key, and now and then changes the time scale and
// the frame size; every run of events it opens the next scene of the game, so
// all of them get played. It stops at the first problem it sees: a frame that
// took more than two seconds of wall time, an object at a NaN position, or an
// error line in the log (bad input is logged as a warning, never an error).
// A crash or a sanitizer report ends the process; the event under way is
// printed first, so "--monkey N --seed S" repeats the failure.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Math.h"
#include "robot/RobotFinger.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

struct MonkeyOptions {
    long long events = 1000;
    uint32_t seed = 1;
    std::vector<std::string> scenes;  // the game's scenes, visited in turn
    std::string firstScene;           // where the game starts again after it quit
    // Longer is a hang to report. Counted in the processor time of the game's
    // thread, so a machine busy with other work does not make a false alarm;
    // a frame that waits (and uses none) is reported after kWaitLimit of wall time.
    double maxFrameSeconds = 2;
};

class MonkeyPlayer {
public:
    MonkeyPlayer(engine::Engine& e, MonkeyOptions options);
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    // Around every engine step: queues this frame's input, then checks what the frame did.
    void beforeFrame();
    void afterFrame();

    bool finished() const { return events_ >= options_.events || problems_ > 0; }
    long long events() const { return events_; }
    int scenesSeen() const { return int(seen_.size()); }
    int problems() const { return problems_; }
    int restarts() const { return restarts_; }  // times the game quit and was started again
    const std::string& firstProblem() const { return firstProblem_; }
    // "monkey: events=N scenes=M problems=P"
    std::string summary() const;

private:
    void playOne();
    void press(int finger, engine::Vec2 at);
    void lift(int finger);
    void liftAll();
    engine::Vec2 randomPoint();
    // A point on a random button of the screen, or a random point when none shows.
    engine::Vec2 buttonPoint();
    void checkObjects(const engine::Object& o);
    void problem(const std::string& what);

    engine::Engine& engine_;
    MonkeyOptions options_;
    std::mt19937 rng_;
    RobotFinger finger_;  // only to look through the camera
    long long events_ = 0;
    long long sceneEvery_ = 1;
    size_t nextScene_ = 0;
    int waitFrames_ = 0;  // frames to let pass before the next event
    static constexpr int kFingers = 4;
    struct Finger {
        bool down = false;
        engine::Vec2 at;
    };
    Finger fingers_[kFingers];
    bool backHeld_ = false;
    std::set<std::string> seen_;
    size_t logChecked_ = 0;
    int problems_ = 0;
    int restarts_ = 0;
    std::string firstProblem_;
    double frameStart_ = 0;  // processor seconds of the thread
    // The watchdog: a frame that never ends is reported from another thread.
    std::atomic<long long> frameBegan_{0};  // steady clock ticks, 0: between frames
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};
