#pragma once
// Builders the screens around the wash share: the outdoor backdrop, texts,
// loading bars, picture buttons, drifting bubbles and the settings panel.
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace engine {
class AnimatorController;
class Button;
class Image;
class Text;
}  // namespace engine

class Coin_Update;

namespace content::shell {

// Sky, a drifting cloud or two, far and near hills and, with road, the road
// strip along the bottom. World pictures behind every canvas.
void addOutdoorBackdrop(engine::Engine& e, bool road);

// Soap bubbles rising slowly over the lower part of the screen.
void addRisingBubbles(engine::Engine& e, engine::Object& parent, int sortingOrder);

engine::Text& addText(engine::Engine& e, const std::string& name, engine::Object& parent,
                      engine::Vec2 pos, engine::Vec2 size, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::white(), bool outline = true);

// A picture that lets taps through to what lies under it.
engine::Object& addPicture(engine::Engine& e, const std::string& name, engine::Object& parent,
                           engine::Vec2 pos, engine::Vec2 size, const std::string& art);

// A rounded plate in a colour, sliced so its corners stay round at any size.
engine::Image& addPlate(engine::Object& o, engine::Color color);

// A rounded bar with a frame; returns its fill image (fill amount 0).
engine::Image& addBar(engine::Engine& e, const std::string& name, engine::Object& parent,
                      engine::Vec2 pos, engine::Vec2 size);

// The coin display "CoinDisplay": a gold coin and the balance "Score"
// beside it, shown by its Coin_Update.
Coin_Update& addCoinDisplay(engine::Engine& e, engine::Object& canvas, engine::Vec2 pos);

// A button whose own image is the picture (so code can tint it), with the
// usual pressed look; calls fn when tapped.
engine::Object& addPictureButton(engine::Engine& e, const std::string& name, engine::Object& parent,
                                 engine::Vec2 pos, engine::Vec2 size, const std::string& art,
                                 std::function<void()> fn);
// Adds one more call to a button's taps.
void onTap(engine::Object& button, std::function<void()> fn);

// Open and close animations of a Menu panel's "Window" child, calling
// MenuOpened and MenuClosed when they end.
std::shared_ptr<engine::AnimatorController> menuController();

// A full-screen panel (inactive) with a dimmed backdrop and a "Window" in
// the middle; a Menu runs it and a tap on the backdrop closes it.
engine::Object& addMenuPanel(engine::Engine& e, const std::string& name, engine::Object& canvas,
                             engine::Vec2 windowSize);
// Opens a Menu panel (activates it, then plays its open animation).
void openMenu(engine::Object& panel);

// The settings panel: sound and music switches ("SoundOnOff", "MusicOnOff"
// marks) and, when given, the more-games and rate links beside them.
struct SettingsLinks {
    std::function<void()> moreGames;
    std::function<void()> rate;
};
engine::Object& addSettingsPanel(engine::Engine& e, engine::Object& canvas,
                                 const SettingsLinks& links = {});

// The back key's manager, kept for the whole run, made once.
void ensureEscapeButtonManager(engine::Engine& e);
// Lets the back key close popUp: its EscapePopUp (closeMethod empty:
// deactivate it) and the receiver on the scene's "Canvas".
void closeOnBack(engine::Object& popUp, engine::Object& canvas,
                 const std::string& closeMethod = "");

// A screen canvas over everything in the frame, laid out for 1920x1080.
engine::Object& addScreenCanvas(engine::Engine& e, const std::string& name, int sortingOrder);

// The camera button "btnPhoto": takes a photo of the screen (without the
// button, inside a bright frame), with a shutter sound, and shows the photo
// flying into a corner.
engine::Object& addPhotoButton(engine::Engine& e, engine::Object& parent, engine::Vec2 pos);

}  // namespace content::shell
