#pragma once
// Runs the timed sequences of every component and resumes each at the point
// of the frame it waits for, in the order the sequences were started.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sequence.h"
#include "platform/Time.h"

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence at once up to its first wait. Returns false if it already ended.
    bool start(Component* owner, std::string name, Sequence seq);
    void stop(Component* owner, std::string_view name);
    void stopAll(Component* owner);
    void stopEverything();
    bool isRunning(const Component* owner, std::string_view name) const;
    int runningCount(const Component* owner) const;
    size_t size() const { return runs_.size(); }

    // Resume points of the frame.
    void resumeAfterUpdate();  // next frame, game and real seconds, conditions
    void resumeEndOfFrame();
    void resumeAfterPhysicsStep();

    const Time& time() const { return time_; }

private:
    struct Run;
    void resume(bool (*ready)(const Run&, const Time&));
    void step(Run& r);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<Run>> runs_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
