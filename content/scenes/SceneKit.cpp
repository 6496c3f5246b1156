/*
 * Shared builders that the scene files call to make cameras, canvases, pictures, buttons and the
 * sound and curtain objects. The UI helpers build on each other: uiObject makes a child with a
 * rectangle, addImage puts a picture on it, and addButton combines both with a Button and an
 * Animator. Animator controllers are created once in function statics and shared by the objects
 * that use them. The two ensure functions search the scene before creating anything, so each scene
 * builder can call them freely.
 */
#include "content/scenes/SceneKit.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundManager.h"
#include "wash/LevelTransition.h"

using namespace engine;

namespace content {

// The orthographic size is half the view's height, so 5.4 gives 10.8 units, and at 16:9 a width of
// 19.2. The camera stands at z -10 to look at content placed around z 0.
Object& addCamera(Engine& e, Color background) {
    Object& cam = e.scene().createObject("Main Camera");
    cam.transform().setPosition({0, 0, -10});
    auto& c = cam.addComponent<Camera>();
    c.orthographicSize = 5.4f;
    c.backgroundColor = background;
    return cam;
}

Object& addWorldCanvas(Engine& e, const std::string& name, int sortingOrder) {
    Object& o = e.scene().createObject(name);
    // 1920 x 1080 canvas units times 0.01 is 19.2 x 10.8 world units, just the camera's 16:9 view.
    // Button sizes and positions are in canvas units and shrink with this scale.
    o.transform().setLocalScale({0.01f, 0.01f, 1});
    auto& rect = o.addComponent<RectTransform>();
    rect.setSizeDelta({1920, 1080});
    auto& canvas = o.addComponent<Canvas>();
    canvas.renderMode = CanvasMode::World;
    canvas.sortingLayerName = "UI";
    canvas.sortingOrder = sortingOrder;
    return o;
}

RectTransform& addRect(Object& o, Vec2 pos, Vec2 size, Vec2 anchor) {
    auto& rect = o.addComponent<RectTransform>();
    // Both anchors are the same point, so the size delta is the rectangle's real size and does not
    // depend on the parent's. With separated anchors it would be added to the distance between
    // them.
    rect.setAnchors(anchor, anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(pos);
    return rect;
}

Object& uiObject(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                 Vec2 anchor) {
    Object& o = e.scene().createObject(name, &parent);
    addRect(o, pos, size, anchor);
    return o;
}

std::shared_ptr<Sprite> sprite(Engine& e, const std::string& art) {
    return Sprite::load(e, "art/" + art);
}

void addDaySky(Object& o, const std::string& layer, int order) {
    auto& sky = o.addComponent<SpriteRenderer>();
    // At 50 pixels per unit a 960 x 540 picture covers 19.2 x 10.8 units, the same area as a
    // full-size one at 100.
    sky.sprite = Sprite::load(o.engine(), "art/drive/sky_plain", {.pixelsPerUnit = 50.f});
    sky.sortingLayerName = layer;
    sky.sortingOrder = order;
    // Where drive/sky has it: centred at (1580, 220) of 1920x1080.
    Object& sun = o.engine().scene().createObject("Sun", &o);
    // Pixels from the top left become units from the centre: (1580 - 960) / 100 = 6.2 and (540 -
    // 220) / 100 = 3.2, with y turned round because it grows upwards here.
    sun.transform().setLocalPosition({6.2f, 3.2f, 0});
    addSprite(sun, "drive/sun", layer, order + 1);
}

Image& addImage(Object& o, const std::string& art, Color color) {
    auto& image = o.addComponent<Image>();
    // An empty name leaves the image without a sprite, as a plain rectangle of the given colour.
    // addBlockAll relies on this for its clear cover.
    if (!art.empty()) image.sprite = sprite(o.engine(), art);
    image.color = color;
    return image;
}

SpriteRenderer& addSprite(Object& o, const std::string& art, const std::string& layer, int order) {
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = sprite(o.engine(), art);
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

// The looks of a button as a small state machine. In the clips the path "" is the button's own
// root and "Glow" is its halo child, so an object using this controller needs a child of that
// name.
std::shared_ptr<AnimatorController> buttonController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addBool("bPointerIn");
        ctl->addTrigger("Glow");
        ctl->addTrigger("Highlighted");
        ctl->addTrigger("ActionComplete");
        // Normal resets the scale and also switches the halo off. That is what clears the halo
        // after a glow, since Pressed and Complete do not touch it.
        ctl->addState(
            "Normal",
            AnimationClip("normal").scale("", {{0, {1, 1, 1}}}).active("Glow", {{0, false}}));
        ctl->addState("Pressed", AnimationClip("pressed").scale("", {{0, {0.9f, 0.9f, 1}}}));
        // A soft pulse with a halo: "use me next".
        ctl->addState(
            "Glow",
            AnimationClip("glow", true)
                .scale("", {{0, {1, 1, 1}}, {0.5f, {1.12f, 1.12f, 1}}, {1, {1, 1, 1}}})
                .active("Glow", {{0, true}})
                .scale("Glow",
                       {{0, {0.9f, 0.9f, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {0.9f, 0.9f, 1}}}));
        ctl->addState(
            "Complete",
            AnimationClip("complete")
                .scale("", {{0, {1, 1, 1}}, {0.15f, {1.25f, 1.25f, 1}}, {0.4f, {1, 1, 1}}})
                .rotation(
                    "",
                    {{0, {0, 0, 0}}, {0.15f, {0, 0, 10}}, {0.3f, {0, 0, -10}}, {0.4f, {0, 0, 0}}}));
        // Pressing wins from any state, the glow included, and letting go leads to Normal and not
        // back to Glow. A button that should go on pulsing after a press needs the "Glow" trigger
        // again.
        ctl->addAnyStateTransition(
            "Pressed", {.conditions = {Condition::isTrue("bPointerIn")}, .duration = 0.05f});
        ctl->addTransition("Pressed", "Normal",
                           {.conditions = {Condition::isFalse("bPointerIn")}, .duration = 0.05f});
        // Glow is entered from Normal alone, and "Highlighted" is the way to end it without a
        // press.
        ctl->addTransition("Normal", "Glow", {.conditions = {Condition::trigger("Glow")}});
        ctl->addTransition("Glow", "Normal", {.conditions = {Condition::trigger("Highlighted")}});
        ctl->addAnyStateTransition("Complete",
                                   {.conditions = {Condition::trigger("ActionComplete")}});
        // Complete has no condition for leaving: it plays to its end, a 0.4 s swell and wiggle,
        // and then falls back to Normal.
        ctl->addTransition("Complete", "Normal", {.hasExitTime = true, .exitTime = 1});
        return ctl;
    }();
    return c;
}

// The root holds the Button, the Animator and a clear Image, while the visible picture is the
// child "Face". Callers rely on that split, for example to move the face without moving the
// pressable area. The children are made in drawing order, the halo first.
Object& addButton(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                  const std::string& art, Component* target, const std::string& method) {
    Object& o = uiObject(e, name, parent, pos, size);
    // The halo sits behind the button's own picture.
    Object& glow = uiObject(e, "Glow", o, {0, 0}, size * 1.4f);
    addImage(glow, "ui/glow").raycastTarget = false;
    glow.setActive(false);
    Object& face = uiObject(e, "Face", o, {0, 0}, size);
    addImage(face, art);
    auto& button = o.addComponent<Button>();
    auto& hit = o.addComponent<Image>();  // the pressable area
    // Clear but still an Image, so it takes taps over the button's full size without being seen.
    hit.color = Color::clear();
    // With a null target the button is made without a call and the caller adds its own to onClick.
    // The method is given as text, so the compiler does not catch a misspelt or renamed one.
    if (target) button.onClick.addCall(*target, method);
    o.addComponent<Animator>().setController(buttonController());
    return o;
}

Object& addBlockAll(Engine& e, Object& canvas) {
    Object& block = uiObject(e, "BlockAll", canvas, {0, 0}, {1920, 1080});
    // Stretching replaces the fixed size, so the blocker covers the canvas whatever its size.
    block.getComponent<RectTransform>()->stretch();
    addImage(block, "", Color::clear());
    // The group's flag is the switch: while it is false, taps pass through the clear image to what
    // lies below, and setting it to true stops them. This works only for what the blocker covers,
    // so add it after the other children of the canvas.
    block.addComponent<CanvasGroup>().blocksRaycasts = false;
    return block;
}

namespace {
// One row per slot: the file under "sounds/", whether it repeats until stopped, and its volume,
// where 1 is full.
struct SlotSound {
    const char* file;
    bool loop;
    float volume;
};
// Sounds of the 22 slots, in the service's order.
// The music keeps well under the effects: a child hears the tools over it.
const SlotSound kSlotSounds[22] = {{"gameplay_music", true, 0.3f},
                                   {"button_click", false, 1},
                                   {"pop_up_show", false, 1},
                                   {"pop_up_hide", false, 1},
                                   {"correct", false, 1},
                                   {"error", false, 1},
                                   {"error2", false, 1},
                                   {"fuel", true, 0.8f},
                                   {"tire_pump", false, 1},
                                   {"sponge", true, 0.8f},
                                   {"water_hose", true, 0.8f},
                                   {"compressor", true, 0.6f},
                                   {"shears", false, 1},
                                   {"leaves", false, 1},
                                   {"air", true, 0.7f},
                                   {"wheel_brush", true, 0.8f},
                                   {"rotating_brush", true, 0.7f},
                                   {"coins", false, 1},
                                   {"star", false, 1},
                                   {"car_start", false, 1},
                                   {"car_drive", true, 0.6f},
                                   {"car_drive2", true, 0.6f}};
}  // namespace

SoundManager& ensureSoundManager(Engine& e) {
    // Returns the service if it is already there, so repeated calls do not create a second set of
    // sources. Nothing is reloaded in that case.
    if (SoundManager* existing = e.scene().findObjectOfType<SoundManager>(true)) return *existing;
    Object& o = e.scene().createObject("SoundManager");
    auto& sm = o.addComponent<SoundManager>();
    // Three lists run in step here: these pointers, SoundManager::kSlotNames and kSlotSounds.
    // Index 7, for example, is Fuel with the file "fuel", looping at 0.8. Inserting a slot in one
    // list alone would give every later slot the wrong sound, and the count of 22 has to change
    // with them.
    SoundManager::Slot* slots[22] = {
        &sm.gameplayMusic, &sm.ButtonClick,   &sm.PopUpShow, &sm.PopUpHide, &sm.Correct,
        &sm.Error,         &sm.Error2,        &sm.Fuel,      &sm.TirePump,  &sm.Sponge,
        &sm.WaterHose,     &sm.Compressor,    &sm.Shears,    &sm.Leaves,    &sm.Air,
        &sm.WheelBrush,    &sm.RotatingBrush, &sm.Coins,     &sm.Star,      &sm.CarStart,
        &sm.CarDrive,      &sm.CarDrive2};
    for (int i = 0; i < 22; ++i) {
        Object& child = e.scene().createObject(SoundManager::kSlotNames[i], &o);
        // Each slot gets a source of its own on a named child, so clip, loop and volume are set
        // apart and sounds can overlap.
        auto& source = child.addComponent<AudioSource>();
        source.setClip(AudioClip::load(e, std::string("sounds/") + kSlotSounds[i].file));
        source.setLoop(kSlotSounds[i].loop);
        source.setVolume(kSlotSounds[i].volume);
        *slots[i] = &source;
    }
    return sm;
}

void sceneMusic(Engine& e, const std::string& music) {
    // Makes the service if needed, so a scene may call this without calling ensureSoundManager
    // first.
    ensureSoundManager(e).SetSceneMusic(AudioClip::load(e, "sounds/" + music));
}

void ensureCurtain(Engine& e) {
    // The LevelTransition component is the mark that a curtain exists; it is added at the very end
    // of this function. Without it the next call would build a second curtain.
    if (e.scene().findObjectOfType<LevelTransition>(true)) return;
    Object& o = e.scene().createObject("LevelTransition");
    auto& canvas = o.addComponent<Canvas>();
    canvas.sortingOrder = 100;  // over everything
    o.addComponent<RectTransform>();
    // The canvas is always 1920 units wide, whatever the frame's pixels, so
    // the halves' slide below fits every screen; each half is as tall as
    // the canvas.
    auto& scaler = o.addComponent<CanvasScaler>();
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 0;
    // uiObject anchors to a single point, so the rectangle is set again here. With anchors from y
    // 0 to 1, a height delta of 0 means as tall as the canvas, while the width stays a fixed 960
    // about the centre line.
    auto half = [&](const char* name, float x, const char* art) {
        Object& h = uiObject(e, name, o, {x, 0}, {960, 1080});
        auto* rect = h.getComponent<RectTransform>();
        rect->setAnchors({0.5f, 0}, {0.5f, 1});
        rect->setSizeDelta({960, 0});
        rect->setAnchoredPosition({x, 0});
        addImage(h, art).raycastTarget = false;
    };
    // A half 960 wide centred at -1440 spans -1920 to -960, ending right at the canvas's left
    // edge. Closed, it is centred at -480 and spans -960 to 0, where it meets the right half. The
    // clips below repeat these numbers and the names of both halves.
    half("CurtainLeft", -1440, "ui/curtain_left");
    half("CurtainRight", 1440, "ui/curtain_right");

    static std::shared_ptr<AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->addTrigger("tClose");
        c->addTrigger("tOpen");
        // The resting state holds both halves outside the view, at the places they were built in.
        c->addState("Open", AnimationClip("open")
                                .position("CurtainLeft", {{0, {-1440, 0, 0}}})
                                .position("CurtainRight", {{0, {1440, 0, 0}}}));
        c->addState("Closing",
                    AnimationClip("closing")
                        .position("CurtainLeft", {{0, {-1440, 0, 0}}, {0.8f, {-480, 0, 0}}})
                        .position("CurtainRight", {{0, {1440, 0, 0}}, {0.8f, {480, 0, 0}}}));
        c->addState("Opening",
                    AnimationClip("opening")
                        .position("CurtainLeft", {{0, {-480, 0, 0}}, {0.8f, {-1440, 0, 0}}})
                        .position("CurtainRight", {{0, {480, 0, 0}}, {0.8f, {1440, 0, 0}}}));
        // The triggers work from any state, so the curtain can be closed from rest or after an
        // opening. Both clips start from fixed places and not from where the halves are: a trigger
        // in the middle of a 0.8 s slide starts the other slide from its own first key.
        c->addAnyStateTransition("Closing", {.conditions = {Condition::trigger("tClose")}});
        c->addAnyStateTransition("Opening", {.conditions = {Condition::trigger("tOpen")}});
        return c;
    }();
    o.addComponent<Animator>().setController(ctl);
    o.addComponent<LevelTransition>();
}

}  // namespace content
