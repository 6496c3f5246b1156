#pragma once
// The garage's settings panel: two volume sliders, two switches, the screen
// size and picture quality choices, and a developer code box that works
// only when the scene switches the codes on.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Slider;
class Text;
class TextField;
class Toggle;
}  // namespace engine

// The developer codes, whole texts; settings of the scene. An empty code never matches.
struct CheatCodes {
    std::string coins10000, coins100000, coins1000000;
    std::array<std::string, 10> level;  // [n - 1]: own level n (1 to 10)
    std::string allLevels;              // own levels 0 to 99
    std::array<std::string, 10> car;    // [n - 1]: own car n (1 to 10)
    std::string allCars;                // own cars 0 to 99
};

class SettingsMenu : public engine::Behaviour<SettingsMenu> {
public:
    engine::Handle<engine::Slider> engineVolume, musicVolume;
    engine::Handle<engine::Toggle> showDistance, coinAudio;
    engine::Handle<engine::TextField> cheatBox;
    engine::Handle<engine::Text> currentResolution, currentQuality;
    bool activateCheats = false;  // the code box works only when true
    CheatCodes codes;

    void SetEngineVolume();
    void SetMusicVolume();
    void SetShowDistance();
    void SetCoinAudio();
    void SetResolution(int val);
    void SetQualityLevel(int val);
    void EnterCheat();

    void start() override;
    const engine::MethodTable& methods() const override;

private:
    // At the end of the frame, so the toggle has taken the tap first.
    engine::Sequence StoreToggle(engine::Handle<engine::Toggle> toggle, std::string key);
    void showResolution(int val);
    void showQuality(int val);
    void ownAll(const char* prefix);
};
