#pragma once
// Timed sequences: C++20 coroutines that a component starts and the engine
// resumes at well-defined points of the frame. Write them top to bottom:
//     co_await Wait(0.5f); doSomething(); co_await NextFrame();
// A sequence may co_await another Sequence, which runs to its end first, or
// a Task<T>, which does the same and then hands its co_return value back:
//     bool opened = co_await tapUntilOpen(button);
// Either runs inside the sequence that awaits it: it waits at the same
// points of the frame, and stopping or destroying the owner ends it too.
#include <coroutine>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Scheduler;

enum class WaitKind { None, NextFrame, Seconds, Realtime, EndOfFrame, PhysicsStep, Until };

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

// What the promise of every timed coroutine holds: the run it belongs to and
// the coroutine that awaits it (none for the one the scheduler started).
struct PromiseBase {
    SequenceRun* run = nullptr;
    std::coroutine_handle<> continuation;

    std::suspend_always initial_suspend() noexcept { return {}; }
    // At its end a child hands the run back to the coroutine that awaited it.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (!p.continuation) return std::noop_coroutine();
            if (p.run) p.run->current = p.continuation;
            return p.continuation;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception();
};

// Starts a child in its parent's run; the parent goes on when the child ends.
template <class Child, class Parent>
std::coroutine_handle<> enterChild(std::coroutine_handle<Child> child,
                                   std::coroutine_handle<Parent> parent) noexcept {
    child.promise().run = parent.promise().run;
    child.promise().continuation = parent;
    return child;
}

void beginWait(SequenceRun* run, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> pred);

// Owns a coroutine's frame: it moves, never copies, and the frame goes with it.
template <class Promise>
class OwnedFrame {
public:
    using Handle = std::coroutine_handle<Promise>;
    OwnedFrame() = default;
    explicit OwnedFrame(Handle h) : h_(h) {}
    OwnedFrame(OwnedFrame&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    OwnedFrame& operator=(OwnedFrame&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~OwnedFrame() { reset(); }

    Handle get() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }
    bool done() const { return !h_ || h_.done(); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

}  // namespace detail

class Sequence {
public:
    struct promise_type : detail::PromiseBase {
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : frame_(h) {}

    bool valid() const { return bool(frame_.get()); }
    bool done() const { return frame_.done(); }
    Handle handle() const { return frame_.get(); }
    Handle release() { return frame_.release(); }

    // Awaiting a child sequence runs it in place; the parent goes on when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            return detail::enterChild(child, parent);
        }
        void await_resume() noexcept {}
    };
    ChildAwaiter operator co_await() & noexcept { return {handle()}; }
    // A temporary child is kept alive by the awaiter itself.
    struct OwningChildAwaiter;
    OwningChildAwaiter operator co_await() && noexcept;

private:
    detail::OwnedFrame<promise_type> frame_;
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

// A timed step with a result: a coroutine that waits like a sequence and
// ends with co_return value. It runs only when a sequence (or another task)
// awaits it, and the co_await gives the value. It is not started on its own:
// it has no owner but the sequence that awaits it.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase {
        std::optional<T> value;
        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        template <class U = T>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle h) : frame_(h) {}

    bool done() const { return frame_.done(); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            return detail::enterChild(child, parent);
        }
        // The value moves out: a task gives its result once.
        T await_resume() { return std::move(*child.promise().value); }
    };
    Awaiter operator co_await() & noexcept { return {frame_.get()}; }
    // A temporary task is kept alive by the awaiter itself.
    struct OwningAwaiter {
        Task task;
        bool await_ready() const noexcept { return task.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            return detail::enterChild(task.frame_.get(), parent);
        }
        T await_resume() { return std::move(*task.frame_.get().promise().value); }
    };
    OwningAwaiter operator co_await() && noexcept { return {std::move(*this)}; }

private:
    detail::OwnedFrame<promise_type> frame_;
};

struct BasicWait {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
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
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::beginWait(h.promise().run, h, WaitKind::Until, 0, std::move(pred));
    }
    void await_resume() const noexcept {}
};
// Resumes in the first frame in which the predicate holds (at once if it holds now).
inline UntilWait Until(std::function<bool()> pred) {
    return {std::move(pred)};
}

}  // namespace engine
