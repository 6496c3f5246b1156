#pragma once
// Every running tween: moves, scales, turns and shakes of objects and values
// fed to setters, each bound to its target's life so a destroyed target ends
// its tweens silently. The Animation subsystem advances them once a frame,
// before the animators.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/anim/Tween.h"

namespace engine {

class Engine;

class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World position, all axes or one.
    Tween move(Object& o, Vec3 to, float duration, TweenOptions options = {});
    Tween moveX(Object& o, float x, float duration, TweenOptions options = {});
    Tween moveY(Object& o, float y, float duration, TweenOptions options = {});
    Tween moveZ(Object& o, float z, float duration, TweenOptions options = {});
    // Local position, all axes or one.
    Tween localMove(Object& o, Vec3 to, float duration, TweenOptions options = {});
    Tween localMoveX(Object& o, float x, float duration, TweenOptions options = {});
    Tween localMoveY(Object& o, float y, float duration, TweenOptions options = {});
    Tween localMoveZ(Object& o, float z, float duration, TweenOptions options = {});
    // Local scale, all axes, or x and y with z kept.
    Tween scale(Object& o, Vec3 to, float duration, TweenOptions options = {});
    Tween scale(Object& o, float uniform, float duration, TweenOptions options = {});
    Tween scaleXY(Object& o, Vec2 to, float duration, TweenOptions options = {});
    // Local Euler angles in degrees, taken as plain numbers: a relative
    // {0, 0, -3600} spins ten turns.
    Tween localRotate(Object& o, Vec3 euler, float duration, TweenOptions options = {});
    // World Euler angles, also beyond 360.
    Tween rotate(Object& o, Vec3 euler, float duration, TweenOptions options = {});
    Tween shakeRotation(Object& o, float duration, Shake shake = {}, TweenOptions options = {});
    Tween shakePosition(Object& o, float duration, Shake shake = {}, TweenOptions options = {});

    // Values fed to a setter; target (an object or component) bounds the life.
    Tween value(const Trackable& target, float from, float to, float duration,
                std::function<void(float)> set, TweenOptions options = {});
    Tween vector(const Trackable& target, Vec3 from, Vec3 to, float duration,
                 std::function<void(Vec3)> set, TweenOptions options = {});
    Tween color(const Trackable& target, Color from, Color to, float duration,
                std::function<void(Color)> set, TweenOptions options = {});

    // Ends every tween of target (with complete: at its end value, calling
    // onComplete); returns how many there were.
    int kill(const Trackable& target, bool complete = false);
    void killAll();
    bool isTweening(const Trackable& target) const;
    int activeCount() const;

    void update(float dt, float unscaledDt);

private:
    friend class Tween;
    using Getter = Vec3 (*)(const Transform&);
    using Setter = void (*)(Transform&, Vec3);
    Tween transformTween(Object& o, Vec3 to, unsigned axes, float duration, TweenOptions options,
                         Getter get, Setter set);
    Tween shake(Object& o, float duration, Shake shake, TweenOptions options, Getter get,
                Setter set);
    Tween add(const Trackable& target, float duration, TweenOptions options,
              std::function<std::function<void(float)>()> begin);
    void start(TweenState& t);
    void advance(TweenState& t);
    void finish(TweenState& t);

    Engine& engine_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
