#pragma once
// Timed sequences: C++20 coroutines that a component starts and the engine
// resumes at well-defined points of the frame. Write them top to bottom:
//     co_await Wait(0.5f); doSomething(); co_await NextFrame();
// A sequence may co_await another Sequence, which runs to its end first.
#include <coroutine>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Scheduler;
struct SequenceRun;

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, PhysicsStep, Until };

class Sequence {
public:
    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> continuation;  // the sequence awaiting this one
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a child sequence runs it in place; the parent goes on when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().run = parent.promise().run;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() & noexcept { return {h_}; }
    // A temporary child is kept alive by the awaiter itself.
    struct OwningChildAwaiter;
    OwningChildAwaiter operator co_await() && noexcept;

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct Sequence::OwningChildAwaiter {
    Sequence seq;
    bool await_ready() const noexcept { return seq.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        return ChildAwaiter{seq.handle()}.await_suspend(parent);
    }
    void await_resume() noexcept {}
};
inline Sequence::OwningChildAwaiter Sequence::operator co_await() && noexcept {
    return {std::move(*this)};
}

// What a running sequence waits for; filled by the awaitables below.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;     // game or real time to resume at
    long long frame = 0;  // the frame in which the wait began
    long long physicsStep = 0;
    std::function<bool()> predicate;
};

struct SequenceRun {
    Scheduler* scheduler = nullptr;
    WaitState wait;
    std::coroutine_handle<> current;  // innermost suspended coroutine
};

namespace detail {
void beginWait(SequenceRun* run, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> pred);
}

struct BasicWait {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::beginWait(h.promise().run, h, kind, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Game seconds: frozen while the time scale is 0.
inline BasicWait Wait(double seconds) {
    return {WaitKind::Seconds, seconds};
}
// Real seconds: goes on whatever the time scale.
inline BasicWait WaitRealtime(double seconds) {
    return {WaitKind::Realtime, seconds};
}
inline BasicWait NextFrame() {
    return {WaitKind::NextFrame};
}
inline BasicWait EndOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline BasicWait NextPhysicsStep() {
    return {WaitKind::PhysicsStep};
}

struct UntilWait {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Sequence::Handle h) {
        detail::beginWait(h.promise().run, h, WaitKind::Until, 0, std::move(pred));
    }
    void await_resume() const noexcept {}
};
// Resumes in the first frame in which the predicate holds (at once if it holds now).
inline UntilWait Until(std::function<bool()> pred) {
    return {std::move(pred)};
}

}  // namespace engine
