/*
 * Runs one particle effect: emission over a cycle, motion, and drawing as quads. Each advance
 * first ages and moves the living particles, then emits new ones for the same step, and stops the
 * effect once it neither emits nor has anything alive. The running data, including a random
 * generator of its own, sits in rt_, and restartCycle sets up the cycle and the seed before a
 * fresh start spawns anything. The calls play, stop, pause, clear and simulate go through forEach
 * to reach the effects below this object as well.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"
#include "platform/render/Sprite.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Spreads a seed over all bits so nearby seeds give unrelated sequences.
uint32_t mixSeed(uint32_t x) {
    // Without the added constant a seed of 0 would stay 0 through all the steps below.
    x += 0x9e3779b9u;
    x = (x ^ (x >> 16)) * 0x85ebca6bu;
    x = (x ^ (x >> 13)) * 0xc2b2ae35u;
    x ^= x >> 16;
    // A xorshift generator can never leave 0, so 0 must not be used as its state.
    return x ? x : 1u;
}
}  // namespace

// A new setting has to be added to this list by hand, otherwise copies silently get its default.
// rt_ and shown_ are left out for just that effect: a copy shares no particles and no subsystem
// link with its source.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour<ParticleSystem>(o),
      Drawable(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      rotationOverLifetime(o.rotationOverLifetime),
      rendering(o.rendering),
      autoRandomSeed(o.autoRandomSeed),
      randomSeed(o.randomSeed) {}

float ParticleSystem::random01() {
    // xorshift32: small, fast and the same on every machine.
    uint32_t x = rt_.rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rt_.rng = x;
    // The top 24 bits fit a float exactly, so the result reaches 0 but never 1; the largest is
    // 16777215 / 16777216.
    return float(x >> 8) * (1.f / 16777216.f);
}

template <class F>
void ParticleSystem::forEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Children of an inactive object are not found; this one always takes part.
    auto all = object().getComponentsInChildren<ParticleSystem>();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    // Handles instead of raw pointers, so an effect that is destroyed while an earlier one is
    // being handled is skipped.
    std::vector<Handle<ParticleSystem>> handles(all.begin(), all.end());
    for (auto& h : handles)
        if (h) f(*h);
}

// --- control ---------------------------------------------------------------------

void ParticleSystem::restartCycle() {
    // Living particles are left alone here, so playing an effect that is dying out adds to what
    // still flies. A caller that wants an empty start clears them first, as simulateSelf does.
    rt_.emitting = true;
    rt_.time = 0;
    rt_.delayLeft = std::max(0.f, main.startDelay);
    rt_.rateCarry = 0;
    rt_.burstCyclesDone.assign(emission.bursts.size(), 0);
    // With autoRandomSeed each restart takes one number from the engine's shared source, so an
    // extra restart also shifts what later users of that source draw.
    rt_.rng = mixSeed(autoRandomSeed ? uint32_t(engine().random().generator()()) : randomSeed);
}

void ParticleSystem::play(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        auto& rt = ps.rt_;
        // A paused effect continues where it was, and one that had already ceased emitting does
        // not begin again. An effect that is playing and emitting matches neither branch, so
        // repeated calls do not restart it.
        if (rt.state == State::Paused) {
            rt.state = State::Playing;
        } else if (rt.state == State::Stopped || !rt.emitting) {
            ps.restartCycle();
            rt.state = State::Playing;
        }
    });
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    forEach(withChildren, [behavior](ParticleSystem& ps) {
        auto& rt = ps.rt_;
        // Playing with emitting off means dying out; advance turns it into Stopped when the last
        // particle goes. A paused effect with particles left also starts moving again here.
        rt.emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) rt.particles.clear();
        // What is still flying finishes its life.
        rt.state = rt.particles.empty() ? State::Stopped : State::Playing;
    });
}

void ParticleSystem::pause(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        if (ps.rt_.state == State::Playing) ps.rt_.state = State::Paused;
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEach(withChildren, [](ParticleSystem& ps) {
        ps.rt_.particles.clear();
        // An emitting effect carries on and fills up again, while one that was only dying out has
        // nothing left to wait for.
        if (ps.rt_.state == State::Playing && !ps.rt_.emitting) ps.rt_.state = State::Stopped;
    });
}

void ParticleSystem::simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    forEach(withChildren, [=](ParticleSystem& ps) { ps.simulateSelf(t, restart, fixedTimeStep); });
}

void ParticleSystem::simulateSelf(float t, bool restart, bool fixedTimeStep) {
    // Without restart, a paused or playing effect goes on from its present moment, so successive
    // calls add up.
    if (restart || rt_.state == State::Stopped) {
        rt_.particles.clear();
        restartCycle();
    }
    // advance does nothing in any other state, so this has to come before the loop.
    rt_.state = State::Playing;
    // Steps of the physics rate make a simulated effect look as if it had played.
    const float step = fixedTimeStep ? std::max(1e-3f, engine().time().fixedDeltaTime) : t;
    // With t = 0.05 and a step of 0.02 this advances by 0.02, 0.02 and 0.01. The small bound keeps
    // a rounding remainder from adding another step, and the state test ends the loop early once
    // the effect has run out.
    for (float left = t; left > 1e-6f && rt_.state == State::Playing; left -= step)
        advance(std::min(step, left));
    // An effect that ran out during the steps stays Stopped and is not turned into a paused one.
    if (rt_.state == State::Playing) rt_.state = State::Paused;
}

void ParticleSystem::emit(int count) {
    // The restart supplies a fresh seed, and emitting is then switched off so that only the
    // requested particles fly. Playing is needed for advance to move them and to stop the effect
    // afterwards. On a paused effect the new particles stand still until play.
    if (rt_.state == State::Stopped) {
        restartCycle();
        rt_.emitting = false;
        rt_.state = State::Playing;
    }
    spawn(count, 0);
}

// --- simulation ------------------------------------------------------------------

void ParticleSystem::advance(float dt) {
    if (rt_.state != State::Playing) return;
    dt *= std::max(0.f, main.simulationSpeed);
    if (dt <= 0) return;
    // The living particles move before new ones are added, because spawn already gives each
    // newcomer its share of flight within this step. The other order would move them twice.
    updateParticles(dt);
    if (rt_.emitting) {
        float emitDt = dt;
        // The part of the step left after the delay still emits: with 0.01 to wait and dt = 0.016,
        // emission runs for 0.006 seconds.
        if (rt_.delayLeft > 0) {
            rt_.delayLeft -= dt;
            emitDt = rt_.delayLeft < 0 ? -rt_.delayLeft : 0;
            if (rt_.delayLeft < 0) rt_.delayLeft = 0;
        }
        if (emitDt > 0) emitOver(emitDt);
    }
    if (!rt_.emitting && rt_.particles.empty()) rt_.state = State::Stopped;
}

void ParticleSystem::refresh(Particle& p) const {
    // Size and colour are worked out from the start values each time, so the factors do not pile
    // up from step to step. The division relies on spawn keeping every lifetime above 0.
    const float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    p.size =
        sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.evaluate(life) : p.startSize;
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.evaluate(life)
                                        : p.startColor;
}

void ParticleSystem::updateParticles(float dt) {
    if (rt_.particles.empty()) return;
    Vec3 gravity{0, -kGravity * main.gravityModifier, 0};
    if (main.simulationSpace == SimulationSpace::Local && gravity.y != 0)
        gravity = transform().rotation().inverse().rotate(gravity);  // world down, seen locally
    // With drag 2 and dt 0.02 a particle keeps 0.96 of its speed. The lower bound makes a large
    // drag or a long step halt it instead of reversing it.
    const float keep = std::max(0.f, 1.f - main.drag * dt);
    // Compacts in place so the survivors keep their drawing order.
    size_t out = 0;
    for (size_t i = 0; i < rt_.particles.size(); ++i) {
        Particle p = rt_.particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity changes before position, so a particle moves with the speed it has at the end
        // of the step.
        p.velocity += gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        refresh(p);
        // out never runs ahead of i, so no particle is overwritten before it has been read.
        rt_.particles[out++] = p;
    }
    rt_.particles.resize(out);
}

void ParticleSystem::emitOver(float dt) {
    // The lower bound keeps the loop below finite: a looping cycle of length 0 would give segments
    // of 0 and never use up the step.
    const float duration = std::max(0.01f, main.duration);
    float remaining = dt;
    // The step is cut at the end of a cycle. With duration 1, time 0.9 and dt 0.3, one segment of
    // 0.1 closes the cycle and one of 0.2 opens the next.
    while (remaining > 0 && rt_.emitting) {
        const float t0 = rt_.time;
        const float segment = std::min(remaining, duration - t0);
        const float t1 = t0 + segment;
        if (emission.enabled && emission.rateOverTime > 0) {
            // The fraction is carried over so that low rates work at short steps: at 10 per second
            // and 0.016 seconds each step adds 0.16, the seventh reaches 1.12, spawns one particle
            // and keeps 0.12.
            rt_.rateCarry += emission.rateOverTime * segment;
            const int n = int(rt_.rateCarry);
            rt_.rateCarry -= float(n);
            // Spread over the step, the earliest having flown the longest.
            for (int i = 0; i < n; ++i) spawn(1, segment * (1.f - float(i + 1) / float(n)));
        }
        // The burst list may be changed while the effect runs, so the counters are brought to its
        // length first.
        if (rt_.burstCyclesDone.size() != emission.bursts.size())
            rt_.burstCyclesDone.resize(emission.bursts.size(), 0);
        for (size_t b = 0; b < emission.bursts.size(); ++b) {
            const ParticleBurst& burst = emission.bursts[b];
            int& done = rt_.burstCyclesDone[b];
            // Several repeats can fire in one segment: time 0, cycles 3 and interval 0.1 fire at
            // 0, 0.1 and 0.2. A moment equal to t1 is left for the next segment, so it cannot fire
            // twice. A cycles value below 1 counts as 1.
            while (done < std::max(1, burst.cycles)) {
                const float at = burst.time + float(done) * burst.interval;
                if (at >= t1) break;
                ++done;
                // A burst passed while emission was off is lost, not saved up.
                if (emission.enabled) spawn(burst.count, t1 - std::max(at, t0));
            }
        }
        rt_.time = t1;
        remaining -= segment;
        // Added-up steps may land just short of the duration, and the tolerance avoids a sliver of
        // a segment after them. rateCarry is not reset, which keeps the rate even across the seam
        // between cycles.
        if (rt_.time >= duration - 1e-6f) {
            if (main.looping) {
                rt_.time = 0;
                std::fill(rt_.burstCyclesDone.begin(), rt_.burstCyclesDone.end(), 0);
            } else {
                rt_.time = duration;
                rt_.emitting = false;
            }
        }
    }
}

void ParticleSystem::spawn(int count, float age) {
    // Particles beyond the limit are dropped, not queued. If maxParticles was lowered below the
    // living number, room is negative and nothing spawns.
    const int room = main.maxParticles - int(rt_.particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Quat shapeRotation = Quat::euler(shape.rotation);
    const bool world = main.simulationSpace == SimulationSpace::World;
    const Mat4 toWorld = world ? transform().localToWorld() : Mat4{};
    const Quat worldRotation = world ? transform().rotation() : Quat{};
    const float thickness = std::clamp(shape.radiusThickness, 0.f, 1.f);
    // The square of the hole's radius as a share of the disc's. A thickness of 0.25 gives 0.5625,
    // so discFraction yields 0.75 to 1; a thickness of 0 yields 1 for every draw.
    const float inner = (1.f - thickness) * (1.f - thickness);
    for (int k = 0; k < count; ++k) {
        Vec3 pos, dir{0, 0, 1};
        // Uniform over the disc's area, from the rim inward as far as the thickness allows.
        auto discFraction = [&] { return std::sqrt(inner + (1.f - inner) * random01()); };
        switch (shape.type) {
            case ParticleShape::Point: {
                const float a = random01() * 2 * kPi;
                dir = {std::cos(a), std::sin(a), 0};
                break;
            }
            case ParticleShape::Circle: {
                const float a = random01() * shape.arc * kDeg2Rad;
                const float r = shape.radius * discFraction();
                dir = {std::cos(a), std::sin(a), 0};
                pos = dir * r;
                break;
            }
            case ParticleShape::Cone: {
                const float a = random01() * shape.arc * kDeg2Rad;
                // One fraction sets both the distance from the axis and the tilt, so paths fan out
                // without crossing. With an angle of 25, a particle halfway to the rim leaves at
                // 12.5 degrees.
                const float f = discFraction();
                const float tilt = shape.angle * kDeg2Rad * f;
                pos = Vec3{std::cos(a), std::sin(a), 0} * (shape.radius * f);
                dir = {std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt)};
                break;
            }
            case ParticleShape::Box:
                // Braces evaluate from left to right, so the three draws go to x, y and z in a
                // fixed order and a replayed seed gives the same points.
                pos = {(random01() - 0.5f) * shape.boxSize.x, (random01() - 0.5f) * shape.boxSize.y,
                       (random01() - 0.5f) * shape.boxSize.z};
                break;
        }
        // Replaces only the direction; the start point still comes from the shape. The shape's
        // rotation is applied afterwards and turns this direction too.
        if (shape.randomDirection) {
            const float a = random01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a), 0};
        }
        pos = shape.position + shapeRotation.rotate(pos);
        dir = shapeRotation.rotate(dir);

        Particle p;
        // The order of the draws from here on is part of what a fixed randomSeed replays, so
        // reordering them changes existing effects. The lower bound keeps the division in refresh
        // valid.
        p.lifetime = std::max(1e-3f, range(main.startLifetime));
        p.velocity = dir * range(main.startSpeed);
        p.startSize = range(main.startSize);
        p.rotation = range(main.startRotation);
        p.angularVelocity =
            rotationOverLifetime.enabled ? range(rotationOverLifetime.angularVelocity) : 0;
        // One draw serves all channels, so the colour lies on the straight blend between the two.
        // Equal colours use up no random number, just as range draws none for equal bounds.
        const float c = main.startColor.min == main.startColor.max ? 0.f : random01();
        p.startColor = Color::lerp(main.startColor.min, main.startColor.max, c);
        // The position takes the object's full matrix but the velocity only its rotation, so the
        // object's scale does not change the speed in world space.
        if (world) {
            pos = toWorld.transformPoint(pos);
            p.velocity = worldRotation.rotate(p.velocity);
        }
        p.age = age;
        if (p.age >= p.lifetime) continue;  // born and gone within this step
        // Moves the newcomer in a straight line for the time since its birth; gravity and drag
        // first act on it in the next step.
        p.position = pos + p.velocity * age;
        p.rotation += p.angularVelocity * age;
        refresh(p);
        rt_.particles.push_back(p);
    }
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position
                                                          : transform().transformPoint(p.position);
}

// --- drawing ---------------------------------------------------------------------

namespace {
// A square of the given width (the sprite's proportions kept), turned by degrees.
Quad quadAround(Vec3 centre, float width, float aspect, float degrees) {
    const float hw = width * 0.5f, hh = width * 0.5f * aspect;
    const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    auto corner = [&](float x, float y) {
        return Vec3{centre.x + x * c - y * s, centre.y + x * s + y * c, centre.z};
    };
    return {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
}

// Height over width: a sprite 200 wide and 100 high gives 0.5. No sprite, or one without width,
// counts as square.
float aspectOf(const Sprite* sprite) {
    return sprite && sprite->rect.w > 0 ? sprite->rect.h / sprite->rect.w : 1.f;
}
}  // namespace

Quad ParticleSystem::worldCorners(const Particle& p) const {
    // Only the x scale counts, so quads keep their proportions under uneven scaling, and its sign
    // is dropped so that a mirrored object does not flip them.
    const float scale = std::abs(transform().lossyScale().x);
    return quadAround(worldPosition(p), p.size * scale, aspectOf(rendering.sprite.get()),
                      p.rotation);
}

void ParticleSystem::draw(RenderContext& ctx) {
    // Comes before the early return so that a changed sprite is followed even while no particle is
    // alive.
    shown_.follow(rendering.sprite);
    if (rt_.particles.empty()) return;
    const Sprite* sprite = rendering.sprite.get();
    const bool textured = sprite && sprite->drawable();
    const Rect uv = textured ? sprite->uv() : Rect{0, 0, 1, 1};
    const float aspect = aspectOf(sprite);
    const float scale = std::abs(transform().lossyScale().x);
    const bool local = main.simulationSpace == SimulationSpace::Local;
    // Does the work of worldPosition with the matrix fetched once for all particles.
    const Mat4 toWorld = local ? transform().localToWorld() : Mat4{};
    for (const Particle& p : rt_.particles) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vec3 centre = local ? toWorld.transformPoint(p.position) : p.position;
        const Quad q = quadAround(centre, p.size * scale, aspect, p.rotation);
        if (textured) {
            ctx.drawQuad(sprite->texture.get(), q, uv, p.color, rendering.blend);
        } else {
            ctx.drawSolidQuad(q, p.color, rendering.blend);
        }
    }
}

// --- lifecycle -------------------------------------------------------------------

void ParticleSystem::onEnable() {
    attachTo(engine(), &object());
    shown_.show(rendering.sprite);
    if (auto* system = engine().subsystem<Animation>()) {
        system->add(*this);
    } else {
        log().warning("ParticleSystem on " + object().path() +
                      " will not move: the engine has no Animation subsystem");
    }
    // Without children, because each effect below gets its own onEnable and follows its own
    // playOnAwake.
    if (main.playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    detach();
    shown_.hide();
    // Null when there was no Animation subsystem to join.
    if (rt_.system) rt_.system->remove(*this);
    // A hidden effect starts over when shown again.
    rt_.particles.clear();
    rt_.emitting = false;
    rt_.state = State::Stopped;
}

}  // namespace engine
