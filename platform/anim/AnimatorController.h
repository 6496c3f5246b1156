#pragma once
// The state machine an animator runs, built in code by a scene: parameters,
// states that play clips, and the transitions between them with their
// conditions, exit times and cross-fade durations. One controller may drive
// many animators; each animator keeps its own parameter values and state.
//
//   auto c = std::make_shared<engine::AnimatorController>();
//   c->addTrigger("Glow");
//   c->addState("Idle", idleClip);                 // the first state is the default
//   c->addState("Glow", glowClip);
//   c->addTransition("Idle", "Glow", {.conditions = {engine::Condition::trigger("Glow")}});
//   c->addTransition("Glow", "Idle", {.hasExitTime = true, .exitTime = 1, .duration = 0.1f});
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct Condition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    static Condition isTrue(std::string p) { return {std::move(p), ConditionMode::If}; }
    static Condition isFalse(std::string p) { return {std::move(p), ConditionMode::IfNot}; }
    static Condition trigger(std::string p) { return {std::move(p), ConditionMode::If}; }
    static Condition greater(std::string p, float v) {
        return {std::move(p), ConditionMode::Greater, v};
    }
    static Condition less(std::string p, float v) { return {std::move(p), ConditionMode::Less, v}; }
    static Condition equals(std::string p, int v) {
        return {std::move(p), ConditionMode::Equals, float(v)};
    }
    static Condition notEqual(std::string p, int v) {
        return {std::move(p), ConditionMode::NotEqual, float(v)};
    }
};

struct TransitionSettings {
    std::vector<Condition> conditions{};  // all must hold; triggers among them are consumed
    bool hasExitTime = false;             // also wait for the source state to reach exitTime
    float exitTime = 1;                // normalized time of the source state (1 = its clip's end)
    float duration = 0;                // seconds of cross-fade; 0 switches at once
    float offset = 0;                  // normalized time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct StateSettings {
    float speed = 1;
    // Properties this state's clip does not key go back to the values they had
    // when the animator bound them, so a plain state undoes a glow. Every
    // value any clip keys is then written every frame: key children, not what
    // game code moves (a dragged tool's own position).
    bool writeDefaults = true;
};

class AnimatorController {
public:
    void addFloat(std::string name, float defaultValue = 0);
    void addInt(std::string name, int defaultValue = 0);
    void addBool(std::string name, bool defaultValue = false);
    void addTrigger(std::string name);

    // A clip of null makes an empty state (it keys nothing and lasts 1 s).
    void addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                  StateSettings settings = {});
    // A clip built in place: addState("Glow", AnimationClip("glow", true).scale(...)).
    void addState(std::string name, const AnimationClip& clip, StateSettings settings = {}) {
        addState(std::move(name), std::make_shared<const AnimationClip>(clip), settings);
    }
    void setDefaultState(std::string_view name);
    void addTransition(std::string_view from, std::string_view to, TransitionSettings t);
    void addAnyStateTransition(std::string_view to, TransitionSettings t);
    // Chosen when the machine starts (first update, rebind, re-enable): the
    // first whose conditions hold, else the default state.
    void addEntryTransition(std::string_view to, std::vector<Condition> conditions);

    // The form an animator runs: names resolved to indices, clip tracks to
    // shared property slots. Rebuilt after any edit.
    struct ResolvedCondition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct ResolvedTransition {
        int destination = -1;
        std::vector<ResolvedCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        float offset = 0;
        bool canTransitionToSelf = false;
    };
    struct Target {
        std::string path;
        std::string property;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        StateSettings settings;
        float length = 1;  // seconds, never 0
        bool loop = false;
        std::vector<ResolvedTransition> transitions;
        std::vector<std::pair<const FloatTrack*, int>> floatTracks;  // track, target slot
        std::vector<std::pair<const ReferenceTrack*, int>> referenceTracks;
    };
    struct Compiled {
        std::vector<AnimatorParameter> parameters;
        std::vector<State> states;
        std::vector<ResolvedTransition> anyState;
        std::vector<ResolvedTransition> entry;
        int defaultState = -1;
        std::vector<Target> floatTargets;
        std::vector<Target> referenceTargets;
        std::vector<std::string> problems;  // names that did not resolve
        int parameterIndex(std::string_view name) const;
        int stateIndex(std::string_view name) const;
    };
    std::shared_ptr<const Compiled> compiled() const;

private:
    struct PendingTransition {
        std::string from;  // empty: any state; "\n": entry
        std::string to;
        TransitionSettings settings;
    };
    struct PendingState {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        StateSettings settings;
    };
    void edited() { compiled_.reset(); }

    std::vector<AnimatorParameter> parameters_;
    std::vector<PendingState> states_;
    std::vector<PendingTransition> transitions_;
    std::string defaultState_;
    mutable std::shared_ptr<const Compiled> compiled_;
};

}  // namespace engine
