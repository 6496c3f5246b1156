#pragma once
// The panels of the garage menu, each built under the garage's canvas
// (inactive unless said) and wired to the components the scene shares.
#include <memory>
#include <string>

#include "platform/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

class MenuTools;

namespace content::drive {

// What every garage panel reaches for.
struct GarageKit {
    engine::Engine* e = nullptr;
    engine::Object* canvas = nullptr;
    MenuTools* tools = nullptr;
    engine::AudioSource* sounds = nullptr;  // plays the clips below
    std::shared_ptr<const engine::AudioClip> ok, error, buy, caution;
    engine::Text* coins = nullptr;   // the drive-coin counter of the top bar
    engine::Object* shop = nullptr;  // the coin shop, shown when coins are short
};

// A panel filling the canvas that shows nothing itself.
engine::Object& garagePanel(const GarageKit& k, const std::string& name);
// The coin shop: a pile of coins for a video, and a close button.
engine::Object& buildShop(const GarageKit& k);
// The car picker (itemType Car) or the level picker, with a grid of all
// behind its grid button; choosing goes on to next.
struct Picker {
    engine::Object* picker;
    engine::Object* grid;
};
Picker buildCarPicker(const GarageKit& k, engine::Object& next);
Picker buildLevelPicker(const GarageKit& k, engine::Object& next);
// The upgrade screen of the chosen car, with the start button.
engine::Object& buildUpgradeScreen(const GarageKit& k);
// The dimmed screen with a turning wheel shown while the drive loads.
engine::Object& buildLoading(const GarageKit& k);
// A back button in the panel's top-left corner: hides it and shows target.
void addBackButton(const GarageKit& k, engine::Object& panel, engine::Object& target);
engine::Object& buildSettings(const GarageKit& k);

}  // namespace content::drive
