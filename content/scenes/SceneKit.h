#pragma once
// Small builders the scene files share: cameras, canvases, pictures, buttons
// and the objects that live for the whole run (sound service, curtain).
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace engine {
class Animator;
class AnimatorController;
class Button;
class Canvas;
class Image;
class RectTransform;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class SoundManager;

namespace content {

// The main camera: the 16:9 design area is 19.2 x 10.8 world units.
engine::Object& addCamera(engine::Engine& e, engine::Color background);

// A canvas placed over the camera's view in world units (100 canvas units per
// world unit), so UI objects have world positions the game can reason about.
engine::Object& addWorldCanvas(engine::Engine& e, const std::string& name, int sortingOrder);

// A UI rectangle under parent, centred on its anchor.
engine::RectTransform& addRect(engine::Object& o, engine::Vec2 anchoredPosition, engine::Vec2 size,
                               engine::Vec2 anchor = {0.5f, 0.5f});
engine::Object& uiObject(engine::Engine& e, const std::string& name, engine::Object& parent,
                         engine::Vec2 anchoredPosition, engine::Vec2 size,
                         engine::Vec2 anchor = {0.5f, 0.5f});
engine::Image& addImage(engine::Object& o, const std::string& art,
                        engine::Color color = engine::Color::white());

// A world picture from content/art (without the extension).
engine::SpriteRenderer& addSprite(engine::Object& o, const std::string& art,
                                  const std::string& layer = "Default", int order = 0);
std::shared_ptr<engine::Sprite> sprite(engine::Engine& e, const std::string& art);
// The day's sky on o, the size of a 1920x1080 screen: the smooth sky at half
// its drawn size (a quarter of the pixels to decode and upload, the same
// look), its sun sharp on a child "Sun" one order in front.
void addDaySky(engine::Object& o, const std::string& layer, int order);

// A button that calls target.method by name when tapped, with the usual
// pressed look (animator bool "bPointerIn") and the "Glow" trigger.
engine::Object& addButton(engine::Engine& e, const std::string& name, engine::Object& parent,
                          engine::Vec2 pos, engine::Vec2 size, const std::string& art,
                          engine::Component* target, const std::string& method);
std::shared_ptr<engine::AnimatorController> buttonController();

// The full-screen input blocker "BlockAll" (blocks nothing until asked).
engine::Object& addBlockAll(engine::Engine& e, engine::Object& canvas);

// The persistent sound service with its 22 slots, made once per run.
SoundManager& ensureSoundManager(engine::Engine& e);
// The music the scene being built starts with ("menu_music", "gameplay_music"
// from content/sounds); the service plays it once the scene is loaded.
void sceneMusic(engine::Engine& e, const std::string& music);
// The persistent scene curtain, made once per run.
void ensureCurtain(engine::Engine& e);

}  // namespace content
