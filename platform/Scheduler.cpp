/*
 * Keeps a list of running coroutines and moves each on when its wait is met. Starting one runs it
 * to its first wait, which beginWait records in the run's state; the resume passes test that
 * record and step the runs that are ready. Stopping only marks a run, and compact frees marked and
 * ended runs once depth_ shows that no sequence is executing.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine {

struct Scheduler::Run {
    Component* owner;
    std::string name;
    Sequence root;
    SequenceRun state;
    bool stopped = false;
    bool finished() const { return stopped || root.done(); }
};

namespace detail {

// Ends the process here, so an exception never travels through resume() into step, which would
// leave depth_ raised.
void PromiseBase::unhandled_exception() {
    std::fprintf(stderr, "error: a timed sequence threw an exception\n");
    std::terminate();
}

// Stores the innermost coroutine, so the next resume goes straight to it and not to its parent.
// The deadline is absolute: a half-second wait begun at time 2.0 gets until = 2.5.
void beginWait(SequenceRun* run, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> pred) {
    run->current = h;
    const Time& t = run->scheduler->time();
    WaitState& w = run->wait;
    w.kind = kind;
    w.frame = t.frameCount;
    w.physicsStep = t.physicsStepCount;
    w.until = (kind == WaitKind::Realtime ? t.realtime : t.time) + seconds;
    w.predicate = std::move(pred);
}
}  // namespace detail

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
    stopEverything();
    runs_.clear();
}

bool Scheduler::start(Component* owner, std::string name, Sequence seq) {
    if (!seq.valid()) return false;
    auto run = std::make_unique<Run>(Run{owner, std::move(name), std::move(seq), {}});
    run->state.scheduler = this;
    run->state.current = run->root.handle();
    // Points into the heap-allocated Run, so it stays valid while runs_ grows; awaited children
    // copy it from their parent.
    run->root.handle().promise().run = &run->state;
    Run& r = *run;
    runs_.push_back(std::move(run));
    step(r);
    // Read before compacting: a finished run is freed there.
    const bool running = !r.finished();
    if (!running) dirty_ = true;
    if (depth_ == 0) compact();
    return running;
}

void Scheduler::step(Run& r) {
    // With the kind cleared, a nested pass finds this run not ready and cannot resume a coroutine
    // that is already executing.
    r.state.wait.kind = WaitKind::None;
    ++depth_;
    r.state.current.resume();
    --depth_;
}

void Scheduler::stop(Component* owner, std::string_view name) {
    for (auto& r : runs_)
        if (r->owner == owner && !r->stopped && r->name == name) {
            // Only marked, since a sequence may stop itself and its frame must outlive the code
            // running in it.
            r->stopped = true;
            dirty_ = true;
        }
    if (depth_ == 0) compact();
}

void Scheduler::stopAll(Component* owner) {
    for (auto& r : runs_)
        if (r->owner == owner && !r->stopped) {
            r->stopped = true;
            dirty_ = true;
        }
    if (depth_ == 0) compact();
}

void Scheduler::stopEverything() {
    for (auto& r : runs_) r->stopped = true;
    dirty_ = true;
    if (depth_ == 0) compact();
}

bool Scheduler::isRunning(const Component* owner, std::string_view name) const {
    for (auto& r : runs_)
        if (r->owner == owner && r->name == name && !r->finished()) return true;
    return false;
}

int Scheduler::runningCount(const Component* owner) const {
    int n = 0;
    for (auto& r : runs_) n += r->owner == owner && !r->finished();
    return n;
}

void Scheduler::resume(bool (*ready)(const Run&, const Time&)) {
    // Sequences started during this pass wait for the next one.
    const size_t count = runs_.size();
    for (size_t i = 0; i < count; ++i) {
        // A step may start sequences and reallocate runs_, so the loop goes by index and refers to
        // the Run itself.
        Run& r = *runs_[i];
        if (r.finished() || !ready(r, time_)) continue;
        step(r);
        if (r.finished()) dirty_ = true;
    }
    if (depth_ == 0) compact();
}

void Scheduler::resumeAfterUpdate() {
    resume([](const Run& r, const Time& t) {
        const WaitState& w = r.state.wait;
        if (w.frame >= t.frameCount) return false;  // never in the frame the wait began
        switch (w.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // The tolerance absorbs rounding in summed frame times: a wait until 2.5 ends at
                // 2.4999999999, not a frame later.
                return t.time >= w.until - 1e-9;
            case WaitKind::Realtime:
                return t.realtime >= w.until - 1e-9;
            case WaitKind::Until:
                return w.predicate();
            default:
                return false;
        }
    });
}

void Scheduler::resumeEndOfFrame() {
    resume([](const Run& r, const Time&) { return r.state.wait.kind == WaitKind::EndOfFrame; });
}

void Scheduler::resumeAfterPhysicsStep() {
    resume([](const Run& r, const Time& t) {
        return r.state.wait.kind == WaitKind::PhysicsStep &&
               t.physicsStepCount > r.state.wait.physicsStep;
    });
}

void Scheduler::compact() {
    if (!dirty_) return;
    // Cleared before the frames are destroyed, so a stop made by their destructors sets it again
    // for the next compact.
    dirty_ = false;
    // Destroying a coroutine frame may run destructors that stop other
    // sequences, so take the finished runs out before they are destroyed.
    std::vector<std::unique_ptr<Run>> dead;
    auto it = std::stable_partition(runs_.begin(), runs_.end(),
                                    [](const auto& r) { return !r->finished(); });
    std::move(it, runs_.end(), std::back_inserter(dead));
    runs_.erase(it, runs_.end());
    // Raised so that such a stop does not compact again while dead is being cleared.
    ++depth_;
    dead.clear();
    --depth_;
}

}  // namespace engine
