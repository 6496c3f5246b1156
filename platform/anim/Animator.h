#pragma once
// Plays an AnimatorController on its object: keeps the parameter values,
// runs the state machine, cross-fades the keyed values of its object and
// children and calls the clips' events by method name. The Animation
// subsystem advances every enabled animator once a frame, after the
// components' updates.
//
//   auto& anim = button.addComponent<engine::Animator>(glowController);
//   anim.setTrigger("Glow");                 // consumed by the transition it starts
//   anim.crossFade("Next", 0.003f);          // seconds
//   anim.isInState("Glow"); anim.normalizedTime();
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/AnimatorController.h"

namespace engine {

class Animation;

class Animator : public Behaviour<Animator> {
public:
    enum class UpdateMode { Scaled, Unscaled };

    Animator() = default;
    explicit Animator(std::shared_ptr<AnimatorController> c) : controller_(std::move(c)) {}
    Animator(const Animator& o);

    UpdateMode updateMode = UpdateMode::Scaled;
    float speed = 1;
    // Off: a disabled animator starts over (parameters and state) when enabled again.
    bool keepStateOnDisable = false;

    void setController(std::shared_ptr<AnimatorController> c);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

    // Parameters by name; an unknown name logs a warning and does nothing.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getTrigger(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Switches to a state now, from a normalized time of its clip.
    void play(std::string_view state, float normalizedTime = 0);
    // Blends from what plays now into the state over seconds.
    void crossFade(std::string_view state, float seconds, float normalizedTime = 0);
    // Puts every keyed value back, binds the clips' properties anew (for
    // children that came or went), resets the parameters and starts over.
    void rebind();

    // One step of dt seconds (already chosen scaled or unscaled by the caller).
    void advance(float dt);

    // The state playing now ("" before the first update); while cross-fading,
    // the state being left.
    std::string currentStateName() const;
    bool isInState(std::string_view name) const;
    // Loops counted whole: 2.25 is a quarter into the third pass.
    float normalizedTime() const;
    bool isInTransition() const { return rt_.inTransition; }
    std::string nextStateName() const;

    void onEnable() override;
    void onDisable() override;

private:
    struct Playback {
        int state = -1;
        float time = 0;  // seconds into the state, counting every loop
        float prevTime = 0;
        bool fresh = true;  // events at the start time are still due
    };
    // What the animator learns while it runs; a copy of the component starts
    // without it.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) { return *this = Runtime(); }
        Runtime& operator=(Runtime&&) = default;

        std::shared_ptr<const AnimatorController::Compiled> compiled;
        struct Value {
            float f = 0;
            int i = 0;
            bool b = false;
        };
        std::vector<Value> parameters;
        Playback current, next;
        bool inTransition = false;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        unsigned generation = 0;  // grows on every state switch
        bool bound = false;
        std::vector<AnimatedProperties::FloatBinding> floats;
        std::vector<float> floatRest;
        std::vector<AnimatedProperties::ReferenceBinding> references;
        std::vector<std::any> referenceRest;
        // Scratch for blending, kept to spare a frame's allocations.
        std::vector<float> valuesA, valuesB;
        std::vector<unsigned char> maskA, maskB;
        std::vector<const std::any*> refsA, refsB;
        bool restartOnEnable = false;
        Animation* system = nullptr;
        int slot = -1;  // place in the subsystem's list
    };
    friend class Animation;

    bool prepare() const;  // compiles and resets the parameters when the controller changed
    Runtime::Value* parameter(std::string_view name, ParameterType type, const char* what) const;
    void bind();
    void restoreRest() const;
    void restart() const;  // parameters to their defaults, the machine to its entry
    void enter();
    void switchTo(int state, float normalizedTime, float duration);
    void step(Playback& p, float d);
    void fireEvents(const Playback& p, float from, float to, bool inclusive);
    bool conditionsHold(const AnimatorController::ResolvedTransition& t) const;
    bool exitTimeReached(const AnimatorController::ResolvedTransition& t) const;
    void consumeTriggers(const AnimatorController::ResolvedTransition& t);
    bool checkTransitions();
    void sample(const Playback& p, std::vector<float>& values, std::vector<unsigned char>& mask,
                std::vector<const std::any*>& refs) const;
    void apply();
    std::string where() const;

    std::shared_ptr<AnimatorController> controller_;
    mutable Runtime rt_;
};

}  // namespace engine
