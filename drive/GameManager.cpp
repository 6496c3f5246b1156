/*
 * Carries one drive from placing to finish. StartRun loads the saved coins, waits, then takes the
 * car from the start point and sets Started; update does nothing until both are there. From then
 * on update checks the car's x against the finish and against the furthest distance shown. AddCoin
 * works independently of that and stores the new balance at once.
 */
#include "drive/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "drive/BubbleLoad.h"
#include "drive/CarController.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kPlacingSeconds = 2;  // the car settles before the run counts
constexpr float kCoinBounce = 0.7f;   // of the counter's height, for 0.03 s
}  // namespace

void GameManager::start() {
    startSequence(StartRun(), "StartRun");
}

engine::Sequence GameManager::StartRun() {
    if (DitanceSlider) DitanceSlider->maxValue = float(targetDistance);
    Coins = prefs().getInt("Coins", 0);
    if (CoinTXT) CoinTXT->text = std::to_string(Coins);
    co_await engine::Wait(kPlacingSeconds);
    // With no start point or no car, player stays empty and update keeps returning early, even
    // though Started is set.
    if (StartPoint && StartPoint->playerCar) player = &StartPoint->playerCar->object();
    Started = true;
    Finished = false;
}

void GameManager::update() {
    if (!Started || !player) return;
    const float x = player->transform().position().x;
    // finish sets Finished, so this fires once. With targetDistance 105 the car has to pass x 100,
    // while the slider still runs to 105.
    if (x > float(targetDistance - 5) && !Finished) finish();
    // Rolling back changes nothing: after x 42.7 the text stays at 42 when the car returns to 40.
    if (x >= DistanceTemp) {
        if (DistanceTXT) DistanceTXT->text = std::to_string(long(std::floor(x)));
        DistanceTemp = x;
        if (DitanceSlider) DitanceSlider->setValue(x);
    }
}

void GameManager::finish() {
    if (brake) brake->play();
    Finished = true;
    if (BubbleLoad* bubble = BubbleLoad::instance.get())
        bubble->startSequence(bubble->pointLoadBubble(), "pointLoadBubble");
    CarController* car = player->getComponent<CarController>();
    if (!car) return;
    // The car coasts to a stop: no power above speed 0, no pedal.
    car->maxSpeed = 0;
    car->HoriTemp = 0;
    if (car->EngineSoundS) car->EngineSoundS->setVolume(0);
    if (car->smoke) car->smoke->object().setActive(false);
    if (car->wheelParticle) car->wheelParticle->object().setActive(false);
}

void GameManager::AddCoin(int value) {
    // The stretch is added here and subtracted after the wait, not set to fixed values, so two
    // coins within 0.03 s add 1.4 and their two sequences take 1.4 off again.
    startSequence(TakeCoins());
    if (CoinTXT) {
        engine::Vec3 s = CoinTXT->transform().localScale();
        CoinTXT->transform().setLocalScale({s.x, s.y + kCoinBounce, s.z});
    }
    if (coinSound) coinSound->play();
    // Stops at the end of int instead of wrapping to a negative balance.
    Coins = int(std::clamp<long long>((long long)Coins + value, INT_MIN, INT_MAX));
    if (CoinTXT) CoinTXT->text = std::to_string(Coins);
    // Overwrites the stored balance with the member's value, so other code must not change "Coins"
    // during the run.
    prefs().setInt("Coins", Coins);
}

engine::Sequence GameManager::TakeCoins() {
    co_await engine::Wait(0.03);
    if (CoinTXT) {
        engine::Vec3 s = CoinTXT->transform().localScale();
        CoinTXT->transform().setLocalScale({s.x, s.y - kCoinBounce, s.z});
    }
}

const engine::MethodTable& GameManager::methods() const {
    static const auto table = engine::MethodTable::of<GameManager>({
        {"AddCoin", &GameManager::AddCoin},
        {"StartRun", &GameManager::StartRun},
        {"TakeCoins", &GameManager::TakeCoins},
    });
    return table;
}
