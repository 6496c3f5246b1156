#pragma once
// The garage's upgrade screen for the chosen car: four kinds (engine, fuel,
// suspension, speed), each bought step by step for drive coins, and the
// start button that loads the chosen level.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Text;
}  // namespace engine

class Upgrade : public engine::Behaviour<Upgrade> {
public:
    // The price of each step; a list's length is the number of steps.
    std::vector<int> enginePrice, fuelPrice, suspensionPrice, speedPrice;
    int id = 0;  // the car
    engine::Handle<engine::Text> CoinsTXT;
    engine::Handle<engine::Text> TorqueTXT, SuspensionTXT, FuelTXT, SpeedTXT;  // the step reached
    engine::Handle<engine::Text> priceTorqueTXT, priceSuspensionTXT, priceFuelTXT, priceSpeedTXT;
    // The step reached as a bar of steps (fill amount), one per kind.
    engine::Handle<engine::Image> TorqueBar, SuspensionBar, FuelBar, SpeedBar;
    engine::Handle<engine::Object> Shop, Loading;
    std::shared_ptr<const engine::AudioClip> Buy, Caution;
    engine::Handle<engine::AudioSource> audioSource;

    void LoadUpgrade();
    void EngineUpgrade();
    void FuelUpgrade();
    void SuspensionUpgrade();
    void SpeedUpgrade();
    void StartGame();

    // The screen is shown once a car and a level are chosen.
    void onEnable() override { LoadUpgrade(); }
    const engine::MethodTable& methods() const override;

private:
    struct Kind {
        const char* prefix;
        std::vector<int> Upgrade::*prices;
        engine::Handle<engine::Text> Upgrade::*stepText;
        engine::Handle<engine::Text> Upgrade::*priceText;
        engine::Handle<engine::Image> Upgrade::*bar;
    };
    static const Kind kEngine, kFuel, kSuspension, kSpeed;

    std::string key(const Kind& k) const { return k.prefix + std::to_string(id); }
    void showPrice(const Kind& k, int step);
    void showStep(const Kind& k, const std::string& label, int step);
    void buy(const Kind& k);
    void play(const std::shared_ptr<const engine::AudioClip>& clip);
};
