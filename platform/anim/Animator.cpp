/*
 * Plays an AnimatorController on an object: it runs state clocks, fires clip events, follows
 * transitions and writes the blended values through property bindings. The moving parts sit in
 * rt_, whose arrays are indexed by the slots of the compiled controller; prepare() resets them
 * when that compiled object changes, so it has to run before they are used. Each frame advance()
 * binds if needed, enters a first state, steps the clocks, checks transitions and ends in apply().
 * The counter rt_.generation rises with each state switch or restart, which tells running code
 * that an event method has changed the state under it.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"

namespace engine {

using Compiled = AnimatorController::Compiled;
using Transition = AnimatorController::ResolvedTransition;

// Copies the settings and shares the controller, but leaves out rt_: its bindings point at the
// original's objects, and a copied slot would make the roster take the new animator for one
// already listed.
Animator::Animator(const Animator& o)
    : Behaviour<Animator>(o),
      updateMode(o.updateMode),
      speed(o.speed),
      keepStateOnDisable(o.keepStateOnDisable),
      controller_(o.controller_) {}

void Animator::setController(std::shared_ptr<AnimatorController> c) {
    // The old controller's values are put back while their bindings are still at hand. Clearing
    // the compiled pointer then makes the next prepare() start afresh, even if the same controller
    // is set again.
    if (rt_.bound) restoreRest();
    controller_ = std::move(c);
    rt_.compiled.reset();
}

std::string Animator::where() const {
    return "Animator on " + object().path();
}

// Brings rt_ in line with the controller and returns false only when there is none. It is const,
// as are restart() and restoreRest(), so that getters can trigger it too. While the compiled
// object is the one already held, it costs just a comparison.
bool Animator::prepare() const {
    if (!controller_) return false;
    auto compiled = controller_->compiled();
    if (compiled == rt_.compiled) return true;
    // A new or edited controller: its slots differ, so bind again from its defaults.
    if (rt_.bound) restoreRest();
    rt_.bound = false;
    rt_.compiled = compiled;
    // Reached once per newly compiled controller, so its problems are not logged every frame.
    for (const auto& problem : compiled->problems) log().warning(where() + ": " + problem);
    restart();
    return true;
}

// Puts every parameter back to its default and leaves no current state, so values set earlier are
// lost and the next advance() goes through enter(). Bindings and rest values stay as they are.
void Animator::restart() const {
    const auto& params = rt_.compiled->parameters;
    rt_.parameters.assign(params.size(), {});
    for (size_t i = 0; i < params.size(); ++i)
        rt_.parameters[i] = {params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool};
    rt_.current = rt_.next = {};
    rt_.inTransition = false;
    ++rt_.generation;
}

// Shared lookup behind the setters and getters: it logs a warning and returns null if there is no
// controller, no such parameter or a type of another family. The pointer leads into
// rt_.parameters, which restart() refills, so use it at once and don't keep it.
Animator::Runtime::Value* Animator::parameter(std::string_view name, ParameterType type,
                                              const char* what) const {
    if (!prepare()) {
        log().warning(where() + ": no controller for " + what + " \"" + std::string(name) + "\"");
        return nullptr;
    }
    int i = rt_.compiled->parameterIndex(name);
    if (i < 0) {
        log().warning(where() + ": parameter \"" + std::string(name) + "\" does not exist");
        return nullptr;
    }
    const ParameterType actual = rt_.compiled->parameters[i].type;
    // Bools and triggers share their storage, as do ints and floats for reading.
    auto family = [](ParameterType t) {
        return t == ParameterType::Trigger ? ParameterType::Bool
                                           : (t == ParameterType::Int ? ParameterType::Float : t);
    };
    if (family(actual) != family(type)) {
        log().warning(where() + ": parameter \"" + std::string(name) + "\" is not a " + what);
        return nullptr;
    }
    return &rt_.parameters[i];
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = parameter(name, ParameterType::Bool, "bool")) p->b = value;
}
bool Animator::getBool(std::string_view name) const {
    auto* p = parameter(name, ParameterType::Bool, "bool");
    return p && p->b;
}
void Animator::setTrigger(std::string_view name) {
    if (auto* p = parameter(name, ParameterType::Trigger, "trigger")) p->b = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (auto* p = parameter(name, ParameterType::Trigger, "trigger")) p->b = false;
}
bool Animator::getTrigger(std::string_view name) const {
    auto* p = parameter(name, ParameterType::Trigger, "trigger");
    return p && p->b;
}
void Animator::setInteger(std::string_view name, int value) {
    if (auto* p = parameter(name, ParameterType::Int, "number")) {
        // Both forms are stored, so the number can be read back as an int or a float whatever its
        // declared type.
        p->i = value;
        p->f = float(value);
    }
}
int Animator::getInteger(std::string_view name) const {
    auto* p = parameter(name, ParameterType::Int, "number");
    return p ? p->i : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = parameter(name, ParameterType::Float, "number")) {
        p->f = value;
        // The fraction is cut off: 2.7 leaves 2 in the int form, and that is what conditions
        // compare if the parameter was declared as an Int.
        p->i = int(value);
    }
}
float Animator::getFloat(std::string_view name) const {
    auto* p = parameter(name, ParameterType::Float, "number");
    return p ? p->f : 0.f;
}
bool Animator::hasParameter(std::string_view name) const {
    return prepare() && rt_.compiled->parameterIndex(name) >= 0;
}

// --- binding ---------------------------------------------------------------------

void Animator::bind() {
    rt_.bound = true;
    const Compiled& c = *rt_.compiled;
    const AnimatedProperties* props = rt_.system ? &rt_.system->properties() : nullptr;
    auto holder = [&](const std::string& path) -> Object* {
        return path.empty() ? &object() : object().find(path);
    };
    rt_.floats.assign(c.floatTargets.size(), {});
    rt_.floatRest.assign(c.floatTargets.size(), 0.f);
    for (size_t i = 0; i < c.floatTargets.size() && props; ++i) {
        if (Object* o = holder(c.floatTargets[i].path)) {
            // A child or property that isn't found leaves an empty binding in its slot, so indices
            // still match the compiled targets and later loops skip it.
            rt_.floats[i] = props->bindFloat(*o, c.floatTargets[i].property);
            if (Trackable* t = rt_.floats[i].target())
                rt_.floatRest[i] = rt_.floats[i].accessor->get(*t);
        }
    }
    rt_.references.assign(c.referenceTargets.size(), {});
    rt_.referenceRest.assign(c.referenceTargets.size(), {});
    for (size_t i = 0; i < c.referenceTargets.size() && props; ++i) {
        if (Object* o = holder(c.referenceTargets[i].path)) {
            rt_.references[i] = props->bindReference(*o, c.referenceTargets[i].property);
            if (Trackable* t = rt_.references[i].target())
                rt_.referenceRest[i] = rt_.references[i].accessor->get(*t);
        }
    }
    rt_.valuesA.assign(c.floatTargets.size(), 0.f);
    rt_.valuesB = rt_.valuesA;
    rt_.maskA.assign(c.floatTargets.size(), 0);
    rt_.maskB = rt_.maskA;
    rt_.refsA.assign(c.referenceTargets.size(), nullptr);
    rt_.refsB = rt_.refsA;
}

// Writes to the holders that still exist; a destroyed one gives a null target and is passed over.
void Animator::restoreRest() const {
    for (size_t i = 0; i < rt_.floats.size(); ++i)
        if (Trackable* t = rt_.floats[i].target())
            rt_.floats[i].accessor->set(*t, rt_.floatRest[i]);
    for (size_t i = 0; i < rt_.references.size(); ++i)
        if (Trackable* t = rt_.references[i].target())
            rt_.references[i].accessor->set(*t, rt_.referenceRest[i]);
}

void Animator::rebind() {
    if (!prepare()) return;
    // The order matters: the rest values go back first, so that the next bind() records them and
    // not the pose of the moment.
    if (rt_.bound) restoreRest();
    rt_.bound = false;  // bound again, from the values just put back, at the next step
    restart();
}

// --- state machine ---------------------------------------------------------------

void Animator::enter() {
    const Compiled& c = *rt_.compiled;
    for (const auto& t : c.entry)
        if (conditionsHold(t)) {
            consumeTriggers(t);
            switchTo(t.destination, 0, 0);
            return;
        }
    if (c.defaultState >= 0) switchTo(c.defaultState, 0, 0);
}

// The single way into a state, with a cut when duration is 0 or nothing plays yet, and a fade
// otherwise. The start is a share of the state's length: 0.5 of a 2 s state begins at 1 s.
void Animator::switchTo(int state, float normalizedTime, float duration) {
    ++rt_.generation;
    const float length = rt_.compiled->states[state].length;
    // The last field marks the playback as fresh, so that its first step also fires an event lying
    // exactly on the start time.
    Playback p{state, normalizedTime * length, normalizedTime * length, true};
    if (duration > 0 && rt_.current.state >= 0) {
        // A fade interrupted by another starts from where the first was going.
        if (rt_.inTransition) rt_.current = rt_.next;
        rt_.next = p;
        rt_.inTransition = true;
        rt_.transitionElapsed = 0;
        rt_.transitionDuration = duration;
    } else {
        rt_.current = p;
        rt_.inTransition = false;
    }
}

// Called before the first advance(), this sets the current state, and the entry transitions are
// then not consulted.
void Animator::play(std::string_view state, float normalizedTime) {
    if (!prepare()) return;
    int s = rt_.compiled->stateIndex(state);
    if (s < 0) {
        log().warning(where() + ": no state \"" + std::string(state) + "\" to play");
        return;
    }
    switchTo(s, normalizedTime, 0);
}

void Animator::crossFade(std::string_view state, float seconds, float normalizedTime) {
    if (!prepare()) return;
    int s = rt_.compiled->stateIndex(state);
    if (s < 0) {
        log().warning(where() + ": no state \"" + std::string(state) + "\" to cross-fade to");
        return;
    }
    switchTo(s, normalizedTime, seconds);
}

// All conditions must hold, so a transition without any passes at once. Equals and NotEqual
// compare exactly, which suits whole numbers better than computed floats.
bool Animator::conditionsHold(const Transition& t) const {
    for (const auto& c : t.conditions) {
        const auto& v = rt_.parameters[c.parameter];
        const ParameterType type = rt_.compiled->parameters[c.parameter].type;
        const float number = type == ParameterType::Int ? float(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v.b;
                break;
            case ConditionMode::IfNot:
                ok = !v.b;
                break;
            case ConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case ConditionMode::Less:
                ok = number < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Judges the current state only, using the interval from prevTime to time that the last step
// covered. Times are divided by the state's length, which therefore must not be zero.
bool Animator::exitTimeReached(const Transition& t) const {
    if (!t.hasExitTime) return true;
    const auto& st = rt_.compiled->states[rt_.current.state];
    const float now = rt_.current.time / st.length;
    if (st.loop && t.exitTime < 1) {
        // A looping state offers its exit once per pass, when the pass crosses it.
        const float before = rt_.current.prevTime / st.length;
        // The latest exit point at or before now. With exitTime 0.75, a step from 0.7 to 0.8 gives
        // mark 0.75, which lies past 0.7 and so counts; the next step, from 0.8 to 0.9, finds the
        // same mark behind it and does not.
        const float mark = std::floor(now - t.exitTime) + t.exitTime;
        // The second half covers an exit time of 0 in the first step from the very start, where
        // mark equals before and would be missed.
        return mark <= now && (mark > before || (rt_.current.prevTime == 0 && mark == 0));
    }
    // Here time isn't wrapped, so an exit time of 2 on a looping state is reached after two full
    // passes and stays reached.
    return now >= t.exitTime;
}

void Animator::consumeTriggers(const Transition& t) {
    for (const auto& c : t.conditions)
        if (rt_.compiled->parameters[c.parameter].type == ParameterType::Trigger)
            rt_.parameters[c.parameter].b = false;
}

// Takes at most one transition, trying the any-state ones before those of the current state, each
// list in order. Triggers are cleared only by the transition that is taken, so one that was set
// too early waits until something uses it.
bool Animator::checkTransitions() {
    const Compiled& c = *rt_.compiled;
    auto take = [&](const Transition& t) {
        if (!exitTimeReached(t) || !conditionsHold(t)) return false;
        consumeTriggers(t);
        switchTo(t.destination, t.offset, t.duration);
        return true;
    };
    for (const auto& t : c.anyState) {
        // Without this check, an any-state transition whose conditions keep holding would restart
        // its own destination again and again.
        if (t.destination == rt_.current.state && !t.canTransitionToSelf) continue;
        if (take(t)) return true;
    }
    for (const auto& t : c.states[rt_.current.state].transitions)
        if (take(t)) return true;
    return false;
}

void Animator::step(Playback& p, float d) {
    p.prevTime = p.time;
    // Time never runs backwards; a negative step counts as none.
    p.time += std::max(0.f, d);
    const bool inclusive = p.fresh;
    // Cleared before the events fire, because p is rt_.current or rt_.next itself: a method that
    // switches states puts a new playback there, and clearing afterwards would take away that
    // one's fresh mark.
    p.fresh = false;
    fireEvents(p, p.prevTime, p.time, inclusive);
}

// Fires the events after from up to and including to, and those at from as well if inclusive.
// Leaving out from keeps an event on the border of two steps from firing twice.
void Animator::fireEvents(const Playback& p, float from, float to, bool inclusive) {
    const auto& st = rt_.compiled->states[p.state];
    if (!st.clip || st.clip->events().empty()) return;
    if (to <= from && !inclusive) return;
    const unsigned generation = rt_.generation;
    const float length = st.length;
    // Passes of a looping clip that this step touches; a huge step fires a bounded number.
    int first = 0, last = 0;
    if (st.loop) {
        // For a 2 s loop with an event at 0.5, a step from 1.9 to 2.6 touches passes 0 and 1: 0.5
        // is already past, while 2 + 0.5 = 2.5 fires.
        first = int(std::floor(from / length));
        last = std::min(int(std::floor(to / length)), first + 64);
    }
    for (int pass = first; pass <= last; ++pass) {
        for (const auto& e : st.clip->events()) {
            const float at = float(pass) * length + e.time;
            // Events are sorted by time, so the rest of this pass lies later still.
            if (at > to) break;
            if (at < from || (at == from && !inclusive)) continue;
            object().sendMessage(e.method, e.arg, Object::Receiver::NotRequired);
            // The method may have switched states or switched us off: the rest is stale.
            if (generation != rt_.generation || !isActiveAndEnabled()) return;
        }
    }
}

// --- values ----------------------------------------------------------------------

void Animator::sample(const Playback& p, std::vector<float>& values,
                      std::vector<unsigned char>& mask, std::vector<const std::any*>& refs) const {
    const auto& st = rt_.compiled->states[p.state];
    const bool defaults = st.settings.writeDefaults;
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = rt_.floatRest[i];
        mask[i] = defaults;
    }
    for (size_t i = 0; i < refs.size(); ++i) refs[i] = defaults ? &rt_.referenceRest[i] : nullptr;
    // A looping state wraps, so 5 s into a 2 s loop samples at 1 s; any other holds its end.
    const float t = st.loop ? std::fmod(p.time, st.length) : std::min(p.time, st.length);
    for (const auto& [track, slot] : st.floatTracks) {
        values[slot] = track->curve.evaluate(t);
        mask[slot] = 1;
    }
    // These are pointers into the clip's keys or the rest values, meant for use within the same
    // apply().
    for (const auto& [track, slot] : st.referenceTracks) refs[slot] = &track->valueAt(t);
}

void Animator::apply() {
    auto& r = rt_;
    sample(r.current, r.valuesA, r.maskA, r.refsA);
    float w = 0;
    if (r.inTransition) {
        sample(r.next, r.valuesB, r.maskB, r.refsB);
        // The duration is above zero here, since switchTo() starts a fade only then.
        w = std::clamp(r.transitionElapsed / r.transitionDuration, 0.f, 1.f);
    }
    for (size_t i = 0; i < r.floats.size(); ++i) {
        const bool a = r.maskA[i], b = r.inTransition && r.maskB[i];
        // A slot that neither state claims isn't written, so values set by other code survive.
        if (!a && !b) continue;
        Trackable* target = r.floats[i].target();
        if (!target) continue;
        float v = r.valuesA[i];  // holds the rest value where the state keys nothing
        // A side that lacks the value stands in with the rest value. Going from 2 to 6 with w at
        // 0.25 gives 3.
        if (r.inTransition) v += ((b ? r.valuesB[i] : r.floatRest[i]) - v) * w;
        r.floats[i].accessor->set(*target, v);
    }
    for (size_t i = 0; i < r.references.size(); ++i) {
        // References can't be blended, so they switch halfway through the fade; if the next state
        // has none, the current one's stays.
        const std::any* v = r.inTransition && w >= 0.5f && r.refsB[i] ? r.refsB[i] : r.refsA[i];
        if (!v) continue;
        if (Trackable* target = r.references[i].target())
            r.references[i].accessor->set(*target, *v);
    }
}

// One frame of work, called by Animation. Clocks move before transitions are checked, because exit
// times look at the interval just covered, and the pose is written last, so a state entered in
// this frame already shows.
void Animator::advance(float dt) {
    if (!prepare()) return;
    if (!rt_.bound) bind();
    if (rt_.current.state < 0) enter();
    if (rt_.current.state < 0) return;  // a controller without states

    const float d = dt * std::max(0.f, speed);
    const unsigned generation = rt_.generation;
    // The state's own speed scales its clock only; the fade below runs on d, so its length doesn't
    // depend on the states it joins.
    step(rt_.current, d * rt_.compiled->states[rt_.current.state].settings.speed);
    // An event method may have switched the animator off, and then nothing more is written.
    if (!isActiveAndEnabled()) return;
    if (generation == rt_.generation && rt_.inTransition) {
        step(rt_.next, d * rt_.compiled->states[rt_.next.state].settings.speed);
        if (!isActiveAndEnabled()) return;
        if (generation == rt_.generation) {
            rt_.transitionElapsed += d;
            if (rt_.transitionElapsed >= rt_.transitionDuration) {
                // The next playback is moved over with its clock, so the state carries on from
                // where the fade brought it.
                rt_.current = rt_.next;
                rt_.inTransition = false;
            }
        }
    }
    // Transitions wait until a fade is over, and they are skipped if an event method has just
    // chosen a state.
    if (generation == rt_.generation && !rt_.inTransition) checkTransitions();
    apply();
}

// --- queries ---------------------------------------------------------------------

std::string Animator::currentStateName() const {
    if (!rt_.compiled || rt_.current.state < 0) return {};
    return rt_.compiled->states[rt_.current.state].name;
}

// During a fade this compares with the state being left; nextStateName() gives the one coming in.
bool Animator::isInState(std::string_view name) const {
    return currentStateName() == name;
}

float Animator::normalizedTime() const {
    if (!rt_.compiled || rt_.current.state < 0) return 0;
    // Not wrapped or capped: 5 s into a 2 s state gives 2.5, two full passes and a half.
    return rt_.current.time / rt_.compiled->states[rt_.current.state].length;
}

std::string Animator::nextStateName() const {
    if (!rt_.inTransition || !rt_.compiled) return {};
    return rt_.compiled->states[rt_.next.state].name;
}

// --- lifecycle -------------------------------------------------------------------

void Animator::onEnable() {
    if (rt_.restartOnEnable) {
        rt_.restartOnEnable = false;
        // Without a compiled controller there is nothing to reset yet; prepare() will call
        // restart() itself.
        if (rt_.compiled) restart();
    }
    if (auto* system = engine().subsystem<Animation>()) {
        system->add(*this);
    } else {
        log().warning(where() + " will not move: the engine has no Animation subsystem");
    }
}

// Leaves the object in its last pose, since rest values aren't put back here. Unless
// keepStateOnDisable is set, the next enable starts over with default parameters.
void Animator::onDisable() {
    if (rt_.system) rt_.system->remove(*this);
    rt_.restartOnEnable = !keepStateOnDisable;
}

}  // namespace engine
