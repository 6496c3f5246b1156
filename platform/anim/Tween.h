#pragma once
// One running tween as the caller sees it, and the options every tween takes.
//
//   auto& tweens = engine::Animation::of(engine).tweens();
//   tweens.localMoveX(truck, 17.62f, 2.f, {.ease = engine::Ease::Linear,
//                                          .onComplete = [this] { movefun(); }});
//   tweens.localRotate(wheel, {0, 0, -360}, 5.f, {.ease = engine::Ease::Linear, .loops = -1,
//                      .loopType = engine::LoopType::PingPong, .relative = true});
#include <functional>
#include <memory>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/anim/Easing.h"

namespace engine {

class Tweens;

enum class LoopType {
    Restart,   // every pass runs from the start value to the end value
    PingPong,  // passes alternate forth and back
};

struct TweenOptions {
    Ease ease = Ease::OutQuad;  // the default when a caller names none
    float delay = 0;            // seconds; the start value is read when the delay is over
    int loops = 1;              // passes in all; -1 repeats for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;               // the end value is an offset from the start value
    bool unscaled = false;               // runs on real time, ignoring the time scale
    std::function<void()> onComplete{};  // after the last pass; never once the target is gone
};

// How a shake moves: random offsets that change direction vibrato times a
// second around the start value and come back to it at the end.
struct Shake {
    Vec3 strength{0, 0, 90};  // the largest offset on each axis
    int vibrato = 10;
    float randomness = 90;  // 0: strict back and forth; 180: any size and side
    bool fadeOut = true;    // offsets shrink toward the end
};

struct TweenState {
    Tweens* owner = nullptr;
    HandleBase target;               // reads null once the target is destroyed
    const Trackable* key = nullptr;  // for killing by target; never dereferenced
    float duration = 0;
    TweenOptions options;
    // Reads the start values (when the delay is over) and returns the step
    // that writes the value at an eased progress from 0 to 1.
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    double elapsed = 0;
    float delayLeft = 0;
    bool started = false;
    bool dead = false;
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
    // Still running (false once finished, killed or its target destroyed).
    bool active() const;
    // Stops it where it is, or with complete jumps to the end and calls onComplete.
    void kill(bool complete = false);

private:
    std::weak_ptr<TweenState> state_;
};

}  // namespace engine
