#pragma once
// A particle effect: emits particles over time and in bursts from a shape,
// moves them (speed, gravity, drag, spin), changes their colour and size
// over their life and draws each as a tinted, turned sprite. Random choices come from a
// generator seeded from the engine's shared random source at every restart,
// so a run with the same seed repeats exactly. The Animation subsystem
// advances every enabled effect once a frame.
//
//   auto& burst = object.addComponent<engine::ParticleSystem>();
//   burst.main = {.duration = 1, .looping = false, .startLifetime = {0.4f, 0.8f},
//                 .startSpeed = {2, 5}, .startSize = {0.2f, 0.4f}, .gravityModifier = 0.5f};
//   burst.emission = {.rateOverTime = 0, .bursts = {{.time = 0, .count = 30}}};
//   burst.shape = {.type = engine::ParticleShape::Circle, .radius = 0.2f};
//   burst.rendering.sprite = engine::Sprite::load(engine, "art/fx/star");
//   burst.sortingLayerName = "UI";
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/ParticleSettings.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace engine {

class Animation;

class ParticleSystem : public Behaviour<ParticleSystem>, public Drawable {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);  // the settings; a copy starts stopped and empty

    ParticleMain main;
    ParticleEmission emission;
    ParticleShapeSettings shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleRotationOverLifetime rotationOverLifetime;
    ParticleRendering rendering;
    bool autoRandomSeed = true;  // off: every restart replays randomSeed
    uint32_t randomSeed = 0;

    // With children, the same goes for every effect below this object.
    // Playing resumes a paused effect and restarts a stopped or stopping one.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void pause(bool withChildren = true);
    void clear(bool withChildren = true);
    // Runs t seconds at once (from the start with restart) and leaves the effect paused.
    void simulate(float t, bool withChildren = true, bool restart = true,
                  bool fixedTimeStep = true);
    // Emits count particles now.
    void emit(int count);

    bool isPlaying() const { return rt_.state == State::Playing; }
    bool isPaused() const { return rt_.state == State::Paused; }
    bool isStopped() const { return rt_.state == State::Stopped; }
    bool isEmitting() const { return rt_.state == State::Playing && rt_.emitting; }
    bool isAlive() const { return isEmitting() || !rt_.particles.empty(); }
    int particleCount() const { return int(rt_.particles.size()); }
    float cycleTime() const { return rt_.time; }  // seconds into the emission cycle
    const std::vector<Particle>& particles() const { return rt_.particles; }
    Vec3 worldPosition(const Particle& p) const;

    // One step of dt seconds, scaled or unscaled as main.useUnscaledTime asks.
    void advance(float dt);

    // The corners of a particle's quad in world space (bottom-left first).
    Quad worldCorners(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;
    void draw(RenderContext& ctx) override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) { return *this = Runtime(); }
        Runtime& operator=(Runtime&&) = default;

        State state = State::Stopped;
        bool emitting = false;
        float time = 0;
        float delayLeft = 0;
        float rateCarry = 0;  // part of a particle owed by the rate
        std::vector<int> burstCyclesDone;
        std::vector<Particle> particles;
        uint32_t rng = 1;
        Animation* system = nullptr;
        int slot = -1;
    };
    friend class Animation;

    template <class F>
    void forEach(bool withChildren, F&& f);
    void restartCycle();
    void simulateSelf(float t, bool restart, bool fixedTimeStep);
    void updateParticles(float dt);
    void emitOver(float dt);
    void spawn(int count, float age);
    float random01();
    float range(MinMax m) { return m.min == m.max ? m.min : m.min + (m.max - m.min) * random01(); }
    void refresh(Particle& p) const;

    Runtime rt_;
    ShownPicture shown_;
};

}  // namespace engine
