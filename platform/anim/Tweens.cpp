/*
 * Creates tweens and runs them on each update. A factory call packs its work into a begin function
 * that settles the start values and returns a setter; add stores it, and update waits out the
 * delay, calls begin once and then feeds eased progress to the setter. tweens_ owns the states,
 * while callers hold weak handles. Ending a tween only marks it dead and update erases it later,
 * so callbacks can kill or add tweens while the list is being walked.
 */
#include "platform/anim/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine {

namespace {
// Bit flags, so axes combine: scaleXY passes kX | kY, which is 3.
constexpr unsigned kX = 1, kY = 2, kZ = 4, kAll = 7;

// These pairs of read and write functions are handed to transformTween and shake, so one routine
// serves positions, scales and angles in local or world space.
Vec3 worldPosition(const Transform& t) {
    return t.position();
}
void setWorldPosition(Transform& t, Vec3 v) {
    t.setPosition(v);
}
Vec3 localPosition(const Transform& t) {
    return t.localPosition();
}
void setLocalPosition(Transform& t, Vec3 v) {
    t.setLocalPosition(v);
}
Vec3 localScale(const Transform& t) {
    return t.localScale();
}
void setLocalScale(Transform& t, Vec3 v) {
    t.setLocalScale(v);
}
Vec3 localEuler(const Transform& t) {
    return t.localEulerAngles();
}
void setLocalEuler(Transform& t, Vec3 v) {
    t.setLocalEulerAngles(v);
}
Vec3 worldEuler(const Transform& t) {
    return t.eulerAngles();
}
void setWorldEuler(Transform& t, Vec3 v) {
    t.setEulerAngles(v);
}
}  // namespace

// --- the handle ------------------------------------------------------------------

bool Tween::active() const {
    // The lock fails for a default handle and once update has erased the state.
    auto s = state_.lock();
    return s && !s->dead && s->target.rawTarget();
}

void Tween::kill(bool complete) {
    auto s = state_.lock();
    // A tween is already dead when its onComplete runs, so killing it from there does nothing. The
    // locked pointer also keeps the state alive through the callback that finish may call.
    if (!s || s->dead) return;
    if (complete) {
        s->owner->finish(*s);
    } else {
        s->dead = true;
    }
}

// --- making tweens ---------------------------------------------------------------

Tween Tweens::add(const Trackable& target, float duration, TweenOptions options,
                  std::function<std::function<void(float)>()> begin) {
    auto t = std::make_shared<TweenState>();
    t->owner = this;
    t->target = HandleBase(&target);
    t->key = &target;
    t->duration = std::max(0.f, duration);
    t->delayLeft = std::max(0.f, options.delay);
    t->options = std::move(options);
    t->begin = std::move(begin);
    // onComplete runs inside this call, before the caller has a handle. The state never enters
    // tweens_, and the empty handle returned reads as inactive.
    if (t->duration == 0 && t->delayLeft == 0) {
        // Nothing to wait for: the end value holds before the caller goes on.
        finish(*t);
        return Tween();
    }
    tweens_.push_back(t);
    return Tween(t);
}

Tween Tweens::transformTween(Object& o, Vec3 to, unsigned axes, float duration,
                             TweenOptions options, Getter get, Setter set) {
    // Read here because options is moved away in the call below.
    const bool relative = options.relative;
    Handle<Object> h(o);
    return add(o, duration, std::move(options), [h, to, axes, get, set, relative] {
        // The handle is used unchecked because update and finish test the target before begin is
        // called. The step below has to check for itself.
        const Vec3 start = get(h->transform());
        const Vec3 end = relative ? start + to : to;
        return std::function<void(float)>([h, start, end, axes, get, set](float k) {
            Object* obj = h.get();
            if (!obj) return;
            // Axes not tweened keep whatever else moves them.
            Vec3 v = axes == kAll ? Vec3{} : get(obj->transform());
            // Only the chosen axes are written, so a moveX and a moveY can run on one object
            // together. For a relative tween with start 3 and to 2, the value runs from 3 to 5.
            if (axes & kX) v.x = lerp(start.x, end.x, k);
            if (axes & kY) v.y = lerp(start.y, end.y, k);
            if (axes & kZ) v.z = lerp(start.z, end.z, k);
            set(obj->transform(), v);
        });
    });
}

Tween Tweens::move(Object& o, Vec3 to, float d, TweenOptions opt) {
    return transformTween(o, to, kAll, d, std::move(opt), worldPosition, setWorldPosition);
}
Tween Tweens::moveX(Object& o, float x, float d, TweenOptions opt) {
    // The zeros are placeholders that the axis mask keeps from being written.
    return transformTween(o, {x, 0, 0}, kX, d, std::move(opt), worldPosition, setWorldPosition);
}
Tween Tweens::moveY(Object& o, float y, float d, TweenOptions opt) {
    return transformTween(o, {0, y, 0}, kY, d, std::move(opt), worldPosition, setWorldPosition);
}
Tween Tweens::moveZ(Object& o, float z, float d, TweenOptions opt) {
    return transformTween(o, {0, 0, z}, kZ, d, std::move(opt), worldPosition, setWorldPosition);
}
Tween Tweens::localMove(Object& o, Vec3 to, float d, TweenOptions opt) {
    return transformTween(o, to, kAll, d, std::move(opt), localPosition, setLocalPosition);
}
Tween Tweens::localMoveX(Object& o, float x, float d, TweenOptions opt) {
    return transformTween(o, {x, 0, 0}, kX, d, std::move(opt), localPosition, setLocalPosition);
}
Tween Tweens::localMoveY(Object& o, float y, float d, TweenOptions opt) {
    return transformTween(o, {0, y, 0}, kY, d, std::move(opt), localPosition, setLocalPosition);
}
Tween Tweens::localMoveZ(Object& o, float z, float d, TweenOptions opt) {
    return transformTween(o, {0, 0, z}, kZ, d, std::move(opt), localPosition, setLocalPosition);
}
Tween Tweens::scale(Object& o, Vec3 to, float d, TweenOptions opt) {
    return transformTween(o, to, kAll, d, std::move(opt), localScale, setLocalScale);
}
Tween Tweens::scale(Object& o, float uniform, float d, TweenOptions opt) {
    return scale(o, Vec3{uniform, uniform, uniform}, d, std::move(opt));
}
Tween Tweens::scaleXY(Object& o, Vec2 to, float d, TweenOptions opt) {
    return transformTween(o, {to.x, to.y, 0}, kX | kY, d, std::move(opt), localScale,
                          setLocalScale);
}
Tween Tweens::localRotate(Object& o, Vec3 euler, float d, TweenOptions opt) {
    // Angles are blended axis by axis as plain numbers, not along the shortest way, so a relative
    // -360 makes a full turn.
    return transformTween(o, euler, kAll, d, std::move(opt), localEuler, setLocalEuler);
}
Tween Tweens::rotate(Object& o, Vec3 euler, float d, TweenOptions opt) {
    return transformTween(o, euler, kAll, d, std::move(opt), worldEuler, setWorldEuler);
}

Tween Tweens::shake(Object& o, float duration, Shake s, TweenOptions options, Getter get,
                    Setter set) {
    Handle<Object> h(o);
    // Captured by reference and drawn from only when the tween starts, so with a delay the numbers
    // are taken from the shared source later than this call.
    Random& random = engine_.random();
    return add(o, duration, std::move(options), [h, duration, s, get, set, &random] {
        const Vec3 start = get(h->transform());
        // Offsets at evenly spaced moments, starting and ending at rest.
        const int n = std::max(2, int(std::lround(float(s.vibrato) * duration)));
        std::vector<Vec3> points(n + 1);
        // A randomness of 90 gives a jitter of 0.5: offsets keep between half and all of their
        // strength, and an axis repeats its side with a chance of one in four.
        const float jitter = std::clamp(s.randomness, 0.f, 180.f) / 180.f;
        float side = random.value() < 0.5f ? -1.f : 1.f;
        for (int i = 1; i < n; ++i) {
            // With 5 stretches the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
            const float fade = s.fadeOut ? 1.f - float(i) / float(n) : 1.f;
            auto axis = [&](float strength) {
                float size = 1.f - jitter * random.value();
                // Much randomness may also keep the side instead of swapping it.
                float sideHere = random.value() < jitter * 0.5f ? -side : side;
                return strength * size * fade * sideHere;
            };
            points[i] = {axis(s.strength.x), axis(s.strength.y), axis(s.strength.z)};
            side = -side;
        }
        return std::function<void(float)>([h, start, points, n, set](float k) {
            Object* obj = h.get();
            if (!obj) return;
            // With k = 0.5 and n = 5, f is 2.5, halfway from point 2 to point 3. The clamp is
            // needed because back and elastic curves leave 0 to 1 and would index outside the
            // points.
            const float f = std::clamp(k, 0.f, 1.f) * float(n);
            // At k = 1 this stays on the last stretch with a fraction of 1, so points[i + 1]
            // exists.
            const int i = std::min(int(f), n - 1);
            set(obj->transform(), start + Vec3::lerp(points[i], points[i + 1], f - float(i)));
        });
    });
}

Tween Tweens::shakeRotation(Object& o, float duration, Shake s, TweenOptions opt) {
    return shake(o, duration, s, std::move(opt), localEuler, setLocalEuler);
}
Tween Tweens::shakePosition(Object& o, float duration, Shake s, TweenOptions opt) {
    return shake(o, duration, s, std::move(opt), localPosition, setLocalPosition);
}

Tween Tweens::value(const Trackable& target, float from, float to, float duration,
                    std::function<void(float)> set, TweenOptions options) {
    // The start value is given by the caller, so the offset is resolved at once and nothing is
    // read after the delay. The target only ties the tween to a lifetime.
    if (options.relative) to += from;
    return add(target, duration, std::move(options), [from, to, set = std::move(set)] {
        return std::function<void(float)>([from, to, set](float k) { set(lerp(from, to, k)); });
    });
}

Tween Tweens::vector(const Trackable& target, Vec3 from, Vec3 to, float duration,
                     std::function<void(Vec3)> set, TweenOptions options) {
    if (options.relative) to += from;
    return add(target, duration, std::move(options), [from, to, set = std::move(set)] {
        return std::function<void(float)>(
            [from, to, set](float k) { set(Vec3::lerp(from, to, k)); });
    });
}

Tween Tweens::color(const Trackable& target, Color from, Color to, float duration,
                    std::function<void(Color)> set, TweenOptions options) {
    return add(target, duration, std::move(options), [from, to, set = std::move(set)] {
        return std::function<void(float)>(
            [from, to, set](float k) { set(Color::lerp(from, to, k)); });
    });
}

// --- running them ----------------------------------------------------------------

void Tweens::start(TweenState& t) {
    t.started = true;
    t.apply = t.begin();
}

void Tweens::finish(TweenState& t) {
    // Marked first, so a callback that kills this tween or all tweens of its target cannot enter
    // finish for it again.
    t.dead = true;
    if (!t.target.rawTarget()) return;
    // A tween ended during its delay has no setter yet, so its start values are read now.
    if (!t.started) start(t);
    const int loops = t.options.loops;
    // A ping-pong that makes an even number of passes ends where it began.
    const bool endsBack = t.options.loopType == LoopType::PingPong && loops > 0 && loops % 2 == 0;
    // Two ping-pong passes end at progress 0, three at 1. An endless tween that is completed by
    // hand goes to 1.
    t.apply(ease(t.options.ease, endsBack ? 0.f : 1.f));
    // The target is tested again because the setter just called may have destroyed it.
    if (t.options.onComplete && t.target.rawTarget()) {
        auto done = std::move(t.options.onComplete);
        done();
    }
}

void Tweens::advance(TweenState& t) {
    const double d = t.duration;
    const int loops = t.options.loops;
    // A loops value of 0 counts as one pass. A tween with no duration but a delay finishes on its
    // first step, even with endless loops, which also keeps the divisions below valid.
    if (d <= 0 || (loops >= 0 && t.elapsed >= d * std::max(1, loops))) {
        finish(t);
        return;
    }
    // Endless loops drop whole forth-and-back pairs so the clock stays precise.
    if (loops < 0 && t.elapsed >= 2 * d) t.elapsed -= 2 * d * std::floor(t.elapsed / (2 * d));
    const double pass = std::floor(t.elapsed / d);
    const float p = float((t.elapsed - pass * d) / d);
    // With d = 2 and 3.5 elapsed, pass is 1 and p is 0.75, so a ping-pong eases 0.25. Reversing
    // before easing makes the way back retrace the same curve.
    const bool backward = t.options.loopType == LoopType::PingPong && (long long)pass % 2 == 1;
    t.apply(ease(t.options.ease, backward ? 1.f - p : p));
}

void Tweens::update(float dt, float unscaledDt) {
    // Tweens made while these run (in a completion call) start next frame.
    const size_t count = tweens_.size();
    // Walked by index because a callback may add to tweens_ and move its storage, which would
    // break an iterator.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];  // kept alive through its callbacks
        if (t->dead) continue;
        if (!t->target.rawTarget()) {
            t->dead = true;
            continue;
        }
        float step = t->options.unscaled ? unscaledDt : dt;
        // The time left over counts toward the tween: with 0.01 to wait and a step of 0.016, it
        // begins 0.006 seconds in.
        if (t->delayLeft > 0) {
            t->delayLeft -= step;
            if (t->delayLeft > 0) continue;
            step = -t->delayLeft;
            t->delayLeft = 0;
        }
        if (!t->started) start(*t);
        t->elapsed += step;
        advance(*t);
    }
    // Erasing waits for the end of the loop, as callbacks may have marked entries on either side
    // of the current one.
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

int Tweens::kill(const Trackable& target, bool complete) {
    int n = 0;
    // Completion calls may add tweens: walk by index over the ones there now.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> t = tweens_[i];
        // The key is compared by address only, and a new object may sit where a destroyed one was.
        // Testing the handle as well keeps old tweens from matching it.
        if (t->dead || t->key != &target || !t->target.rawTarget()) continue;
        ++n;
        if (complete) {
            finish(*t);
        } else {
            t->dead = true;
        }
    }
    return n;
}

void Tweens::killAll() {
    // No end value is set and no onComplete runs; the entries stay in the list until the next
    // update.
    for (auto& t : tweens_) t->dead = true;
}

bool Tweens::isTweening(const Trackable& target) const {
    // Tweens still waiting out their delay count as well.
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->dead && t->key == &target && t->target.rawTarget();
    });
}

int Tweens::activeCount() const {
    // Dead entries remain until the next update, so the size of the list could be too high.
    return int(std::count_if(tweens_.begin(), tweens_.end(),
                             [](const auto& t) { return !t->dead && t->target.rawTarget(); }));
}

}  // namespace engine
