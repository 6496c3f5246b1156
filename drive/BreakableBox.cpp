/*
 * The relative speed of a collision decides whether the crate ignores the hit, cracks or bursts. A
 * burst runs on as a sequence: it spawns the effect, hides the crate, waits, then deactivates it.
 * Two flags set in start keep each sound from playing again on later hits.
 */
#include "drive/BreakableBox.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kGoneAfter = 1;  // seconds from the burst until the crate leaves the track
}

void BreakableBox::start() {
    IsCrackSound = true;
    IsBlastSound = true;
}

void BreakableBox::onCollisionEnter(engine::Collision& collision) {
    startSequence(Hit(collision.relativeVelocity.length()));
}

engine::Sequence BreakableBox::Hit(float v) {
    // A speed of exactly 10 does nothing, 10.5 and 15 crack the crate, and 15.1 bursts it.
    if (v > kCrackSpeed && v <= kBurstSpeed) {
        if (spriteRenderer && ScratchSprite) spriteRenderer->sprite = ScratchSprite;
        if (Crack && IsCrackSound) Crack->play();
        IsCrackSound = false;
        co_return;
    }
    if (v <= kBurstSpeed) co_return;

    engine::Object& t = scene().createObject("temp");
    t.transform().setEulerAngles({-90, 0, 0});  // the effect's cone points up
    temp = &t;
    onBurst();
    if (explossionParticles) {
        engine::Object& effect = scene().instantiate(*explossionParticles);
        effect.transform().setPosition(transform().position());
        effect.transform().setEulerAngles(t.transform().eulerAngles());
        effect.setActive(true);
    }
    if (spriteRenderer) spriteRenderer->setEnabled(false);
    // With its collider off, the hidden crate takes no further hits during the wait.
    if (boxCollider) boxCollider->setEnabled(false);
    if (BoxBlast && IsBlastSound) BoxBlast->play();
    IsBlastSound = false;
    co_await engine::Wait(kGoneAfter);
    if (temp) scene().destroy(*temp);
    // Both are turned back on before the object goes inactive, so a crate activated again can be
    // seen and hit.
    if (spriteRenderer) spriteRenderer->setEnabled(true);
    if (boxCollider) boxCollider->setEnabled(true);
    object().setActive(false);
}
