/*
 * Collects the parameters, states and transitions of a state machine by name, then turns them on
 * demand into a Compiled form that works by index. Each add or set call drops the cached form
 * through edited(), and the next compiled() call builds a new one: parameters first, then states
 * with their clip tracks, then the transitions, which need both. Names are resolved only at that
 * point, so a transition may be added before the states it names.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Marks an entry transition in PendingTransition::from, where the empty string already stands for
// any state. A state with this name could not be the source of a transition.
const char* const kEntry = "\n";

// Clips that key the same path and property share one slot. With two targets stored, a match on
// the second returns 1, while a new pair is appended and returns 2.
int slotFor(std::vector<AnimatorController::Target>& targets, const std::string& path,
            const std::string& property) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].path == path && targets[i].property == property) return int(i);
    targets.push_back({path, property});
    return int(targets.size()) - 1;
}
}  // namespace

// Returns -1 for an unknown name; among duplicates the first one added wins.
int AnimatorController::Compiled::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

int AnimatorController::Compiled::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void AnimatorController::addFloat(std::string name, float defaultValue) {
    parameters_.push_back({std::move(name), ParameterType::Float, defaultValue, 0, false});
    edited();
}

void AnimatorController::addInt(std::string name, int defaultValue) {
    parameters_.push_back({std::move(name), ParameterType::Int, 0, defaultValue, false});
    edited();
}

void AnimatorController::addBool(std::string name, bool defaultValue) {
    parameters_.push_back({std::move(name), ParameterType::Bool, 0, 0, defaultValue});
    edited();
}

void AnimatorController::addTrigger(std::string name) {
    parameters_.push_back({std::move(name), ParameterType::Trigger, 0, 0, false});
    edited();
}

void AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                  StateSettings settings) {
    // Has to run before the next line moves name away. A default set earlier through
    // setDefaultState is kept.
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), std::move(clip), settings});
    edited();
}

void AnimatorController::setDefaultState(std::string_view name) {
    defaultState_ = std::string(name);
    edited();
}

void AnimatorController::addTransition(std::string_view from, std::string_view to,
                                       TransitionSettings t) {
    // An empty source would be stored exactly like an any-state transition.
    assert(!from.empty() && "addTransition needs a source state; use addAnyStateTransition");
    transitions_.push_back({std::string(from), std::string(to), std::move(t)});
    edited();
}

void AnimatorController::addAnyStateTransition(std::string_view to, TransitionSettings t) {
    transitions_.push_back({std::string(), std::string(to), std::move(t)});
    edited();
}

void AnimatorController::addEntryTransition(std::string_view to,
                                            std::vector<Condition> conditions) {
    transitions_.push_back(
        {kEntry, std::string(to), TransitionSettings{.conditions = std::move(conditions)}});
    edited();
}

// An edit drops only the controller's own reference, so whoever holds the previous form can keep
// using it unchanged.
std::shared_ptr<const AnimatorController::Compiled> AnimatorController::compiled() const {
    if (compiled_) return compiled_;
    auto c = std::make_shared<Compiled>();
    c->parameters = parameters_;
    for (const auto& s : states_) {
        State st;
        st.name = s.name;
        st.clip = s.clip;
        st.settings = s.settings;
        if (s.clip) {
            // A clip of length 0 counts as 0.001 s; a state without a clip keeps the default of 1
            // s.
            st.length = std::max(s.clip->length(), 1e-3f);
            st.loop = s.clip->loop();
            // The stored track pointers rely on st.clip to keep the clip alive.
            for (const auto& t : s.clip->floatTracks())
                st.floatTracks.emplace_back(&t, slotFor(c->floatTargets, t.path, t.property));
            for (const auto& t : s.clip->referenceTracks())
                st.referenceTracks.emplace_back(&t,
                                                slotFor(c->referenceTargets, t.path, t.property));
        }
        c->states.push_back(std::move(st));
    }
    // Looked up once all states are in. With no states and no default set it stays -1, and no
    // problem is recorded.
    c->defaultState = c->stateIndex(defaultState_);
    if (!defaultState_.empty() && c->defaultState < 0)
        c->problems.push_back("no state \"" + defaultState_ + "\" to start in");

    for (const auto& p : transitions_) {
        ResolvedTransition r;
        r.destination = c->stateIndex(p.to);
        r.hasExitTime = p.settings.hasExitTime;
        r.exitTime = p.settings.exitTime;
        r.duration = p.settings.duration;
        r.offset = p.settings.offset;
        r.canTransitionToSelf = p.settings.canTransitionToSelf;
        // One unresolved destination or parameter drops the whole transition, since losing just a
        // condition would let it start too easily. The loop still runs on, so each bad parameter
        // is reported.
        bool ok = r.destination >= 0;
        if (!ok) c->problems.push_back("no state \"" + p.to + "\" for a transition");
        for (const auto& cond : p.settings.conditions) {
            int index = c->parameterIndex(cond.parameter);
            if (index < 0) {
                c->problems.push_back("no parameter \"" + cond.parameter + "\" for a condition");
                ok = false;
            }
            r.conditions.push_back({index, cond.mode, cond.threshold});
        }
        if (!ok) continue;
        // Each list keeps the order in which its transitions were added.
        if (p.from.empty()) {
            c->anyState.push_back(std::move(r));
        } else if (p.from == kEntry) {
            c->entry.push_back(std::move(r));
        } else if (int from = c->stateIndex(p.from); from >= 0) {
            c->states[from].transitions.push_back(std::move(r));
        } else {
            c->problems.push_back("no state \"" + p.from + "\" for a transition");
        }
    }
    compiled_ = std::move(c);
    return compiled_;
}

}  // namespace engine
