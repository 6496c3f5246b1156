/*
 * Advances tweens, animators and particle effects once a frame, passing each scaled or unscaled
 * time; components join and leave rosters through the slot kept in their own rt_.
 */
#include "platform/anim/Animation.h"

#include <cassert>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"

namespace engine {

Animation::Animation(Engine& engine) : engine_(engine), tweens_(engine) {}

Animation& Animation::of(Engine& engine) {
    Animation* a = engine.subsystem<Animation>();
    assert(a &&
           "no Animation subsystem: add "
           "engine.addSubsystem(std::make_unique<engine::Animation>(engine)) at set-up");
    return *a;
}

void Animation::add(Animator& a) {
    // Animator::bind() reaches the property registry through this pointer, so it is set as the
    // animator signs in.
    a.rt_.system = this;
    animators_.add(&a, a.rt_.slot);
}

void Animation::remove(Animator& a) {
    animators_.remove(a.rt_.slot);
}

void Animation::add(ParticleSystem& p) {
    p.rt_.system = this;
    particles_.add(&p, p.rt_.slot);
}

void Animation::remove(ParticleSystem& p) {
    particles_.remove(p.rt_.slot);
}

void Animation::afterUpdate(float dt) {
    const float unscaled = engine_.time().unscaledDeltaTime;
    // Tweens first, so an animator keying the same value has the last word.
    tweens_.update(dt, unscaled);
    // The second lambda lets the roster renumber slots when it closes gaps: if the middle one of
    // three has left, the last moves from slot 2 to slot 1.
    animators_.forEach(
        [&](Animator& a) {
            a.advance(a.updateMode == Animator::UpdateMode::Unscaled ? unscaled : dt);
        },
        [](Animator& a) -> int& { return a.rt_.slot; });
    particles_.forEach(
        [&](ParticleSystem& p) { p.advance(p.main.useUnscaledTime ? unscaled : dt); },
        [](ParticleSystem& p) -> int& { return p.rt_.slot; });
}

}  // namespace engine
