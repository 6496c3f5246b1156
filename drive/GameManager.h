#pragma once
// The run of one drive: after the car has been placed it shows the distance
// driven (never going back) and the coin balance, pays the coins picked up,
// and stops the car at the finish and starts the win sequence.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioSource;
class Button;
class Slider;
class Text;
}  // namespace engine

class StartPoint;

class GameManager : public engine::Behaviour<GameManager> {
public:
    engine::Handle<engine::Text> DistanceTXT;
    engine::Handle<engine::Text> CoinTXT;
    engine::Handle<engine::Slider> DitanceSlider;   // progress toward targetDistance
    engine::Handle<engine::AudioSource> coinSound;  // may be absent
    engine::Handle<engine::Object> youWinMenu;
    int targetDistance = 0;  // finish x + 5
    engine::Handle<engine::Button> Jump;
    engine::Handle<::StartPoint> StartPoint;
    engine::Handle<engine::AudioSource> brake;

    void AddCoin(int value);

    void start() override;
    void update() override;
    const engine::MethodTable& methods() const override;

    // The state of the run, for the tests.
    bool started() const { return Started; }
    bool finished() const { return Finished; }

private:
    engine::Sequence StartRun();
    engine::Sequence TakeCoins();
    void finish();

    engine::Handle<engine::Object> player;  // the car body
    bool Started = false;
    bool Finished = false;
    int Coins = 0;           // the drive's coin balance, "Coins"
    float DistanceTemp = 0;  // furthest x shown so far
};
