#pragma once
// A smash zone on the drive's track: when the player's car drives through
// it, the old car parked there shows smashed, with smoke, a crack and a
// buzz of the phone, and 3 s later it stands whole again.
#include <array>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

class CarSmash_Controller : public engine::Behaviour<CarSmash_Controller> {
public:
    std::array<engine::Handle<engine::Object>, 2> Car;  // [0] whole, [1] smashed
    engine::Handle<engine::ParticleSystem> Smoke;
    engine::Handle<engine::AudioSource> CrackSound;
    engine::Handle<engine::Object> CarFinish;  // switched off when the zone is armed again

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    bool armed() const { return IsSmokeCheck; }

private:
    engine::Sequence Smash();
    bool IsSmokeCheck = false;
};
