/*
 * Swaps a parked car's whole object for its smashed one when the tagged trigger enters, and swaps
 * them back after a wait. IsSmokeCheck is the armed flag: triggers are ignored until start sets it
 * and again while Smash holds it cleared.
 */
#include "drive/CarSmash_Controller.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr float kSmashedSeconds = 3;
}

void CarSmash_Controller::start() {
    IsSmokeCheck = true;
}

void CarSmash_Controller::onTriggerEnter(engine::Collider& other) {
    // Only the player's car: its pick-up trigger carries the tag.
    if (!other.object().compareTag("CoinTrigger") || !IsSmokeCheck) return;
    startSequence(Smash());
}

engine::Sequence CarSmash_Controller::Smash() {
    auto* zone = getComponent<engine::BoxCollider>();
    // The zone is disarmed before the wait, so a second trigger cannot start an overlapping run.
    if (zone) zone->setEnabled(false);
    IsSmokeCheck = false;
    if (Car[0]) Car[0]->setActive(false);
    if (Car[1]) Car[1]->setActive(true);
    // A missing key reads as 0, which means vibration is on.
    if (prefs().getInt("Vibration", 0) == 0) engine().services().vibrate();
    if (Smoke) Smoke->play();
    if (CrackSound) CrackSound->play();
    co_await engine::Wait(kSmashedSeconds);
    if (Car[1]) Car[1]->setActive(false);
    if (Car[0]) Car[0]->setActive(true);
    if (zone) zone->setEnabled(true);
    IsSmokeCheck = true;
    if (CarFinish) CarFinish->setActive(false);
}
