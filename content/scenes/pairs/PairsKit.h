#pragma once
// What the scenes of the pairs game share: the objects that live for the
// whole run (the progress keeper and the sound holder), the frame of every
// screen (sky, bubbles, handlers, back key), its buttons, the dark overlay
// and the yes-or-no dialogs, and the card pictures.
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace engine {
class AnimatorController;
class Button;
class Component;
class Engine;
class Image;
class Object;
class Sprite;
}  // namespace engine

class DataManager;
class EscapeEvent;
class UIEvents;

namespace content::pairs {

// The progress keeper "DataManager", made once per run.
DataManager& ensureDataManager(engine::Engine& e);
// The sound holder "AudioSources": the music source and the effects source.
void ensureAudioSources(engine::Engine& e);

// The card's base, nine-sliced so it fits cells of any shape.
std::shared_ptr<engine::Sprite> cardBase(engine::Engine& e);

// The frame of a pairs screen: the persistent objects, the camera over the
// sunny outdoors with rising bubbles, the scene's "UIEvents", its
// "EscapeEvent" (the back key leads to backTo, or asks whether to leave the
// application) and the "Canvas" everything else goes on.
struct Screen {
    engine::Object& canvas;
    UIEvents& events;
    EscapeEvent& escape;
};
Screen addScreen(engine::Engine& e, const std::string& backTo, bool leaveTheApplication = false);

// A picture button that calls target.method by name.
engine::Object& addButtonTo(engine::Engine& e, const std::string& name, engine::Object& parent,
                            engine::Vec2 pos, engine::Vec2 size, const std::string& art,
                            engine::Component& target, const std::string& method);
// The screen's own back button "ReturnButton" (top left): what the back key does.
engine::Object& addReturnButton(engine::Engine& e, const Screen& screen);
// "HomeButton": out of the pairs game, back to the games.
engine::Object& addHomeButton(engine::Engine& e, const Screen& screen, engine::Vec2 pos);
// A title on a purple plate across the top.
engine::Object& addTitle(engine::Engine& e, const std::string& name, engine::Object& canvas,
                         const std::string& text, engine::Vec2 pos, engine::Vec2 size);

// A nine-sliced picture as the object's image.
engine::Image& slicedImage(engine::Object& o, const std::string& art, float border);

// The dark overlay "BlackArea": its "Shade" shows, and takes every tap, while
// its animator's "Running" holds.
engine::Object& addBlackArea(engine::Engine& e, engine::Object& canvas);

// A yes-or-no dialog (a ConfirmDialog) with "YesButton" and "NoButton" that
// pass themselves to answer; picture fills the space above them.
using DialogAnswer = void (UIEvents::*)(engine::Button*);
engine::Object& addConfirmDialog(engine::Engine& e, const std::string& name, engine::Object& canvas,
                                 UIEvents& events, DialogAnswer answer,
                                 const std::function<void(engine::Object& content)>& picture);

}  // namespace content::pairs
