/*
 * Supplies the building blocks that the pairs screens are put together from. A scene calls
 * addScreen first; the Screen it returns gives the canvas and the two handlers that the button and
 * dialog helpers need. Buttons reach their handlers either by a method name or through a callback
 * that checks a Handle first. The overlay and the dialogs are moved by animator controllers, each
 * built once and shared, which react to the parameters "Running", "On" and "Off".
 */
#include "content/scenes/pairs/PairsKit.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/pairs/PairsScenes.h"
#include "pairs/AudioSources.h"
#include "pairs/ConfirmDialog.h"
#include "pairs/DataManager.h"
#include "pairs/EscapeEvent.h"
#include "pairs/UIEvents.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BackKeyOwner.h"

using namespace engine;

namespace content::pairs {

namespace {
const Color kSun = Color::rgb(255, 210, 63);

// The dark overlay: its "Shade" shows (and takes every tap) while "Running" holds.
std::shared_ptr<AnimatorController> shadeController() {
    // Built on the first call; later calls return the same controller.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addBool("Running");
        ctl->addState("Hidden", AnimationClip("hidden").active("Shade", {{0, false}}));
        // The shade fades from clear to 0.55 in a quarter of a second. Hidden switches it off at
        // its first key instead, so taps get through again without waiting for a fade.
        ctl->addState("Shown", AnimationClip("shown")
                                   .active("Shade", {{0, true}})
                                   .alpha("Shade", {{0, 0}, {0.25f, 0.55f}}));
        ctl->addTransition("Hidden", "Shown", {.conditions = {Condition::isTrue("Running")}});
        ctl->addTransition("Shown", "Hidden", {.conditions = {Condition::isFalse("Running")}});
        return ctl;
    }();
    return c;
}

// A yes-or-no dialog pops up on "On" and shrinks away on "Off".
std::shared_ptr<AnimatorController> confirmController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addTrigger("On");
        ctl->addTrigger("Off");
        // The enabled flag is animated as a number, 1 or 0, and constant interpolation keeps it
        // from taking values in between.
        const auto imageOn = [](bool on) {
            return AnimationCurve({{0, on ? 1.f : 0.f}}, Interpolation::Constant);
        };
        // Only the root's image and its "Content" child are switched off. The root itself stays
        // active, because it carries the animator that has to react to "On".
        ctl->addState("Hidden", AnimationClip("hidden")
                                    .curve("", "enabled", imageOn(false))
                                    .active("Content", {{0, false}}));
        ctl->addState(
            "Shown",
            AnimationClip("shown")
                .curve("", "enabled", imageOn(true))
                .active("Content", {{0, true}})
                .scale("", {{0, {0.3f, 0.3f, 1}}, {0.25f, {1.08f, 1.08f, 1}}, {0.35f, {1, 1, 1}}}));
        // The content stays on until 0.18, when the scale has reached 0.2, so the dialog is seen
        // shrinking before it vanishes.
        ctl->addState("Leaving", AnimationClip("leaving")
                                     .curve("", "enabled", imageOn(true))
                                     .active("Content", {{0, true}, {0.18f, false}})
                                     .scale("", {{0, {1, 1, 1}}, {0.18f, {0.2f, 0.2f, 1}}}));
        ctl->addTransition("Hidden", "Shown", {.conditions = {Condition::trigger("On")}});
        ctl->addTransition("Shown", "Leaving", {.conditions = {Condition::trigger("Off")}});
        // An exit time of 1 is the end of the clip: the shrinking plays out in full before Hidden
        // takes over.
        ctl->addTransition("Leaving", "Hidden", {.hasExitTime = true, .exitTime = 1});
        // A dialog called again while it is still shrinking pops up at once, without passing
        // through Hidden.
        ctl->addTransition("Leaving", "Shown", {.conditions = {Condition::trigger("On")}});
        return ctl;
    }();
    return c;
}
}  // namespace

DataManager& ensureDataManager(Engine& e) {
    // Every screen asks for the keeper, so an existing one is returned and the progress carries on
    // from scene to scene.
    if (DataManager::instance) return *DataManager::instance;
    return e.scene().createObject("DataManager").addComponent<DataManager>();
}

void ensureAudioSources(Engine& e) {
    if (AudioSources::instance) return;
    Object& o = e.scene().createObject("AudioSources");
    // The order of the two sources matters: the options sliders address them by index, the music
    // as 0 and the effects as 1. Swapped, each slider would move the other's volume.
    auto& music = o.addComponent<AudioSource>();
    music.setClip(AudioClip::load(e, "sounds/menu_music"));
    music.setLoop(true);
    music.setVolume(0.4f);
    music.playOnAwake = true;
    o.addComponent<AudioSource>().setVolume(1);  // the effects
    auto& holder = o.addComponent<::AudioSources>();
    holder.waterBubbleSound = AudioClip::load(e, "sounds/water_bubble");
    // Taken from the table of registered scenes, so a scene added there is covered without a
    // change here.
    holder.musicScenes = sceneNames();
}

std::shared_ptr<Sprite> cardBase(Engine& e) {
    // The same border of 32 that the mission tiles pass to slicedImage for this picture; change
    // them together.
    static const SpriteOptions sliced{
        .borderLeft = 32, .borderBottom = 32, .borderRight = 32, .borderTop = 32};
    return Sprite::load(e, "art/pairs/card_base", sliced);
}

Screen addScreen(Engine& e, const std::string& backTo, bool leaveTheApplication) {
    ensureDataManager(e);
    ensureAudioSources(e);
    addCamera(e, Color::rgb(120, 200, 240));
    shell::addOutdoorBackdrop(e, false);
    Object& world = e.scene().createObject("World");
    shell::addRisingBubbles(e, world, -50);
    auto& events = e.scene().createObject("UIEvents").addComponent<UIEvents>();
    Object& escapeObject = e.scene().createObject("EscapeEvent");
    auto& escape = escapeObject.addComponent<EscapeEvent>();
    escape.sceneName = backTo;
    escape.leaveTheApplication = leaveTheApplication;
    // This scene answers the back key itself: the app-wide stack keeps out.
    escapeObject.addComponent<BackKeyOwner>();
    // Screen holds plain references to things the scene owns, so use it only while the scene is
    // being built. A callback that runs later should capture a Handle, as the return button's
    // does.
    return {addWorldCanvas(e, "Canvas", 0), events, escape};
}

Object& addButtonTo(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                    const std::string& art, Component& target, const std::string& method) {
    Object& b = shell::addPictureButton(e, name, parent, pos, size, art, nullptr);
    // The method is given as text, so the compiler does not check it: renaming a method of the
    // target means changing the string at the callers too.
    b.getComponent<Button>()->onClick.addCall(target, method);
    return b;
}

Object& addReturnButton(Engine& e, const Screen& screen) {
    // Both targets are checked at the tap, not here: without a sound holder the button still goes
    // back, and without the EscapeEvent it does nothing more than play the sound.
    Handle<EscapeEvent> escape(screen.escape);
    return shell::addPictureButton(e, "ReturnButton", screen.canvas, {-850, 430}, {150, 150},
                                   "ui/btn_back", [escape] {
                                       if (AudioSources* s = AudioSources::instance.get())
                                           s->PlayWaterBubbleSound();
                                       if (escape) escape->Back();
                                   });
}

Object& addHomeButton(Engine& e, const Screen& screen, Vec2 pos) {
    return addButtonTo(e, "HomeButton", screen.canvas, pos, {150, 150}, "ui/btn_home",
                       screen.events, "LoadMainScene");
}

Object& addTitle(Engine& e, const std::string& name, Object& canvas, const std::string& text,
                 Vec2 pos, Vec2 size) {
    Object& plate = uiObject(e, name + "Plate", canvas, pos, size);
    shell::addPlate(plate, Color::rgb(155, 93, 229, 230));
    // The text box is smaller than its plate by 20 units on the left and right and by 5 above and
    // below.
    shell::addText(e, name, plate, {0, 0}, size - Vec2{40, 10}, text, 64, kSun);
    return plate;
}

Image& slicedImage(Object& o, const std::string& art, float border) {
    const SpriteOptions sliced{
        .borderLeft = border, .borderBottom = border, .borderRight = border, .borderTop = border};
    auto& image = o.addComponent<Image>(Sprite::load(o.engine(), "art/" + art, sliced));
    // The borders count only in sliced mode; as a simple image the corners would stretch along
    // with the picture.
    image.type = ImageType::Sliced;
    return image;
}

Object& addBlackArea(Engine& e, Object& canvas) {
    Object& area = uiObject(e, "BlackArea", canvas, {0, 0}, {1920, 1080});
    area.getComponent<RectTransform>()->stretch();
    // The shade is a child so that it can be switched off while the area, which holds the
    // animator, stays active.
    Object& shade = uiObject(e, "Shade", area, {0, 0}, {0, 0});
    shade.getComponent<RectTransform>()->stretch(-200);  // past the edges of wide screens
    addImage(shade, "ui/white", Color::rgb(20, 26, 76, 0));
    area.addComponent<Animator>().setController(shadeController());
    return area;
}

Object& addConfirmDialog(Engine& e, const std::string& name, Object& canvas, UIEvents& events,
                         DialogAnswer answer, const std::function<void(Object&)>& picture) {
    Object& dialog = uiObject(e, name, canvas, {0, 0}, {1000, 700});
    // The image starts disabled, and the content below inactive, to match the Hidden state:
    // nothing shows before the animator has run.
    addImage(dialog, "ui/panel").setEnabled(false);
    dialog.addComponent<Animator>().setController(confirmController());
    dialog.addComponent<ConfirmDialog>();
    Object& content = uiObject(e, "Content", dialog, {0, 0}, {1000, 700});
    content.setActive(false);
    Object& above = uiObject(e, "Picture", content, {0, 90}, {860, 360});
    // Called once, right here, so the function passed in need not outlive this call.
    picture(above);
    Handle<UIEvents> handler(events);
    // The outer lambda may capture by reference because it is used only within this function. The
    // tap callback runs much later, so it copies the two handles and the method pointer.
    const auto answerButton = [&](const char* buttonName, Vec2 pos, Vec2 size, const char* art) {
        Object& b = shell::addPictureButton(e, buttonName, content, pos, size, art, nullptr);
        Handle<Button> self(b.getComponent<Button>());
        shell::onTap(b, [handler, self, answer] {
            if (handler) ((*handler).*answer)(self.get());
        });
    };
    answerButton("YesButton", {-190, -200}, {300, 160}, "shell/btn_accept");
    answerButton("NoButton", {190, -200}, {170, 170}, "shell/btn_close");
    return dialog;
}

}  // namespace content::pairs
