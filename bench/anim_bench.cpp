// Animation figures: one frame of the animation subsystem with 2,000 live
// particles (ten effects) and 200 animators, each keying its object and a
// child and switching states now and then.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"

using namespace engine;

namespace {

// Builds the state machine the animators run: the Glow trigger leads from Normal to Glow, exit
// time alone leads back, and bPointerIn enters Pressed from any state and leaves it when false.
// The parameter names must match those the frame loop in main sets.
std::shared_ptr<AnimatorController> buttonController() {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("bPointerIn");
    c->addTrigger("Glow");
    c->addState("Normal", AnimationClip("normal").scale("", {{0, {1, 1, 1}}}));
    // "Ring" has to match the name of the child created under each button in main. This state keys
    // both objects: scale on one, rotation and position on the other.
    c->addState(
        "Glow",
        AnimationClip("glow", true)
            .scale("", {{0, {1, 1, 1}}, {0.4f, {1.15f, 1.15f, 1}}, {0.8f, {1, 1, 1}}})
            .curve("Ring", "rotation.z", AnimationCurve({{0, 0}, {0.8f, 45}}))
            .position("Ring", {{0, {0, 0, 0}}, {0.8f, {0, 0.2f, 0}}}, Interpolation::Smooth));
    c->addState("Pressed", AnimationClip("pressed").scale("", {{0, {0.9f, 0.9f, 1}}}));
    c->addTransition("Normal", "Glow",
                     {.conditions = {Condition::trigger("Glow")}, .duration = 0.1f});
    c->addTransition("Glow", "Normal", {.hasExitTime = true, .exitTime = 3, .duration = 0.1f});
    c->addAnyStateTransition("Pressed", {.conditions = {Condition::isTrue("bPointerIn")}});
    c->addTransition("Pressed", "Normal", {.conditions = {Condition::isFalse("bPointerIn")}});
    return c;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with 1200
// entries the result is index 600, the upper of the two middle values. A few slow frames hardly
// move it.
double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    Engine e;
    e.log().setEchoToStderr(false);
    auto& animation = e.addSubsystem(std::make_unique<Animation>(e));
    std::vector<Animator*> animators;
    std::vector<ParticleSystem*> effects;
    // The builder fills animators and effects by reference, so the scene has to be loaded before
    // the frame loop, which divides by animators.size().
    e.scenes().registerScene("Bench", [&](Engine& en) {
        // One controller is shared by all 200 animators.
        auto controller = buttonController();
        for (int i = 0; i < 200; ++i) {
            auto& button = en.scene().createObject("Button" + std::to_string(i));
            en.scene().createObject("Ring", &button);
            animators.push_back(&button.addComponent<Animator>(controller));
        }
        for (int i = 0; i < 10; ++i) {
            auto& ps = en.scene()
                           .createObject("Effect" + std::to_string(i))
                           .addComponent<ParticleSystem>();
            ps.main.startLifetime = 1;  // 200 a second for 1 s: 200 alive
            ps.main.startSpeed = {1, 3};
            ps.main.startSize = {0.1f, 0.3f};
            ps.main.gravityModifier = 0.3f;
            // Odd effects simulate in world space and even ones in local space, five of each.
            ps.main.simulationSpace = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
            ps.emission.rateOverTime = 200;
            ps.shape.type = ParticleShape::Circle;
            ps.colorOverLifetime = {.enabled = true,
                                    .color = Gradient(Color::white(), Color{1, 1, 1, 0})};
            ps.sizeOverLifetime = {.enabled = true, .size = AnimationCurve({{0, 1}, {1, 0.2f}})};
            effects.push_back(&ps);
        }
    });
    e.scenes().loadSceneNow("Bench");
    // 120 steps make two seconds, twice the particle lifetime, so births and deaths balance before
    // timing starts.
    for (int i = 0; i < 120; ++i) e.step(1.f / 60);  // fill the effects

    constexpr float dt = 1.f / 60;
    std::vector<double> times;
    int particles = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        // A few buttons change state every frame, as under a child's fingers.
        for (int k = 0; k < 5; ++k) {
            // Frame 0 touches animators 0 to 4, frame 1 takes 5 to 9, and frame 40 wraps round to
            // 0 again.
            Animator* a = animators[(frame * 5 + k) % animators.size()];
            if (k == 0)
                a->setBool("bPointerIn", frame % 2 == 0);
            else
                a->setTrigger("Glow");
        }
        // Only the animation subsystem is timed: the parameter changes above and the particle
        // count below stay outside the clock, and the rest of the engine is not stepped in this
        // loop.
        auto t0 = std::chrono::steady_clock::now();
        animation.afterUpdate(dt);
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        // Cleared each frame, so after the loop it holds the count of the last frame only.
        particles = 0;
        for (auto* ps : effects) particles += ps->particleCount();
    }
    // A count more than 100 off the expected 10 x 200 gives a warning on stderr; the figure is
    // still printed and the exit code stays 0.
    if (particles < 1900 || particles > 2100)
        std::fprintf(stderr, "anim_bench: %d particles alive, not about 2000\n", particles);
    std::printf("BENCH anim.particles_2000_animators_200 %.4f ms\n", medianMs(times));
    return 0;
}
