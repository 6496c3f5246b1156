/*
 * Building blocks shared by the game's menu-style scenes: backdrop, text, plates, bars, buttons,
 * pop-up panels and the photo button. The small helpers make one object each and the larger ones
 * are put together from them, so a change to a button or plate shows up in the panels too. A panel
 * is built switched off; openMenu turns it on and hands over to its Menu, while the clips of the
 * menu controller scale the window and raise events when it has opened or closed. Animator
 * controllers are built once and shared.
 */
#include "content/scenes/ShellSceneKit.h"

#include "content/scenes/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"
#include "shell/EscapeButtonManager.h"
#include "shell/EscapePopUp.h"
#include "shell/FitText.h"
#include "shell/GeneralScript.h"
#include "shell/Menu.h"
#include "shell/PhotoPreview.h"
#include "shell/PopUpCloser.h"
#include "shell/SoundManager.h"
#include "shell/SoundSettings.h"

using namespace engine;

namespace content::shell {

// Layers are stacked by sorting order, from the sky at -100 through clouds, far hills and near
// hills to the road at -80. Anything a scene puts in the Default layer above -80 stands in front.
void addOutdoorBackdrop(Engine& e, bool road) {
    Object& back = e.scene().createObject("Backdrop");
    Object& sky = e.scene().createObject("Sky", &back);
    addDaySky(sky, "Default", -100);
    auto& tweens = Animation::of(e).tweens();
    const Vec3 clouds[] = {{-6, 3.6f, 0}, {4.5f, 2.6f, 0}};
    for (int i = 0; i < 2; ++i) {
        Object& cloud = e.scene().createObject("Cloud" + std::to_string(i + 1), &back);
        cloud.transform().setPosition(clouds[i]);
        addSprite(cloud, "drive/cloud", "Default", -95);
        // The clouds drift towards each other and back: the first from x -6 to -3.5 in 14 seconds,
        // the second from 4.5 to 2 in 18. The different times keep them from moving in step.
        tweens.localMoveX(cloud, i == 0 ? 2.5f : -2.5f, 14.f + 4 * i,
                          {.ease = Ease::InOutSine,
                           .loops = -1,
                           .loopType = LoopType::PingPong,
                           .relative = true});
    }
    Object& far = e.scene().createObject("HillsFar", &back);
    // With a road the hills are set higher, 0.8 for the far ones here and 0.9 for the near ones,
    // to leave room for the strip at the bottom.
    far.transform().setPosition({0, road ? -1.8f : -2.6f, 0});
    addSprite(far, "drive/hills_far", "Default", -90);
    Object& near = e.scene().createObject("HillsNear", &back);
    near.transform().setPosition({0, road ? -3.0f : -3.9f, 0});
    addSprite(near, "drive/hills_near", "Default", -85);
    if (road) {
        Object& strip = e.scene().createObject("Road", &back);
        strip.transform().setPosition({0, -4.4f, 0});
        addSprite(strip, "drive/road_strip", "Default", -80);
    }
}

// An endless stream from a 19-wide line at y -6. Three bubbles a second living 5 to 8 seconds make
// about 20 at a time. By start speed alone they rise between 4 and 12.8 units, so some fade out
// low and others reach the top.
void addRisingBubbles(Engine& e, Object& parent, int sortingOrder) {
    Object& o = e.scene().createObject("Bubbles", &parent);
    o.transform().setPosition({0, -6, 0});
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.duration = 4;
    ps.main.looping = true;
    ps.main.startLifetime = {5, 8};
    ps.main.startSpeed = {0.8f, 1.6f};
    ps.main.startSize = {0.3f, 0.9f};
    // Bubbles already released keep their own course if the parent moves.
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 3;
    ps.shape.type = ParticleShape::Box;
    ps.shape.boxSize = {19, 0.2f, 0};
    ps.shape.rotation = {-90, 0, 0};  // along +y: up the screen
    ps.rendering.sprite = sprite(e, "fx/bubble");
    ps.sortingLayerName = "Default";
    ps.sortingOrder = sortingOrder;
}

Text& addText(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
              const std::string& text, float fontSize, Color color, bool outline) {
    Object& o = uiObject(e, name, parent, pos, size);
    auto& t = o.addComponent<Text>(text);
    t.fontSize = fontSize;
    t.color = color;
    // The outline grows with the letters: size 60 gets a width of 5, and 0 means no outline.
    t.outlineWidth = outline ? fontSize / 12 : 0;
    t.outlineColor = Color::rgb(43, 45, 66);
    // Labels often lie on something that can be tapped, so they let the tap through.
    t.raycastTarget = false;
    return t;
}

Object& addPicture(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                   const std::string& art) {
    Object& o = uiObject(e, name, parent, pos, size);
    addImage(o, art).raycastTarget = false;
    return o;
}

// Puts a rounded, tinted box on an existing object. It adds an Image, so the object should not
// have one yet.
Image& addPlate(Object& o, Color color) {
    // The 16-unit borders are kept out of the stretching, so the corners stay round on plates of
    // different sizes.
    static const SpriteOptions sliced{
        .borderLeft = 16, .borderBottom = 16, .borderRight = 16, .borderTop = 16};
    auto& image = o.addComponent<Image>(Sprite::load(o.engine(), "art/ui/round_rect", sliced));
    image.type = ImageType::Sliced;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Returns the fill image, not the frame: the caller shows progress by setting its fillAmount
// between 0 and 1.
Image& addBar(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size) {
    Object& frame = uiObject(e, name, parent, pos, size);
    addPlate(frame, Color::rgb(43, 45, 66));
    // Taking 16 off both sides leaves an 8-unit rim of the frame: a 600 by 60 bar has a 584 by 44
    // trough. The bar must therefore be larger than 16 each way.
    Object& trough = uiObject(e, "Trough", frame, {0, 0}, size - Vec2{16, 16});
    addPlate(trough, Color::rgb(214, 240, 255));
    Object& fill = uiObject(e, "Fill", frame, {0, 0}, size - Vec2{16, 16});
    auto& image = addImage(fill, "ui/round_rect", Color::rgb(255, 210, 63));
    image.raycastTarget = false;
    // Filled cuts the picture off at the amount, which a sliced plate can't do, so the fill
    // doesn't use addPlate. It starts empty.
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.fillOrigin = 0;
    image.fillAmount = 0;
    return image;
}

Coin_Update& addCoinDisplay(Engine& e, Object& canvas, Vec2 pos) {
    Object& coins = uiObject(e, "CoinDisplay", canvas, pos, {360, 130});
    addPlate(coins, Color::rgb(43, 45, 66, 190));
    Object& coin = uiObject(e, "Coin", coins, {-110, 0}, {116, 116});
    addImage(coin, "ui/coin").raycastTarget = false;
    // Inside the plate from beside the coin to the plate's right edge.
    Text& total =
        addText(e, "Coin_Text", coins, {70, 0}, {210, 120}, "0", 100, Color::rgb(255, 210, 63));
    total.alignment = TextAnchor::MiddleLeft;
    // The text box has a fixed width while the total can gain digits, so FitText goes on the
    // text's own object.
    total.object().addComponent<FitText>();
    auto& display = coins.addComponent<Coin_Update>();
    display.Coin_Text = &total;
    return display;
}

// The image keeps its default tap handling, since it is the area the Button reacts to. fn may be
// empty, for a button whose action has to be added afterwards.
Object& addPictureButton(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                         const std::string& art, std::function<void()> fn) {
    Object& o = uiObject(e, name, parent, pos, size);
    addImage(o, art);
    auto& button = o.addComponent<Button>();
    button.transition = SelectionTransition::None;  // the animator shows the press
    if (fn) button.onClick.addListener(std::move(fn));
    o.addComponent<Animator>().setController(buttonController());
    return o;
}

// Adds an action beside those the button already has; it does not replace them. An object without
// a Button is left as it is.
void onTap(Object& button, std::function<void()> fn) {
    if (auto* b = button.getComponent<Button>()) b->onClick.addListener(std::move(fn));
}

// States of a pop-up window. The clips act on a child named "Window", and the events call
// MenuOpened and MenuClosed by name, so these names must match the panel's objects and methods.
std::shared_ptr<AnimatorController> menuController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addTrigger("tOpen");
        ctl->addTrigger("tClose");
        ctl->addState("Closed", AnimationClip("closed").scale("Window", {{0, {0, 0, 1}}}));
        // The window pops from 0.2 of its size to a little too large at 0.22 seconds and settles
        // at 1. The event comes at 0.32, when it is at rest.
        ctl->addState("Opening", AnimationClip("opening")
                                     .scale("Window", {{0, {0.2f, 0.2f, 1}},
                                                       {0.22f, {1.08f, 1.08f, 1}},
                                                       {0.32f, {1, 1, 1}}})
                                     .event(0.32f, "MenuOpened"));
        ctl->addState("Open", AnimationClip("open").scale("Window", {{0, {1, 1, 1}}}));
        ctl->addState("Closing", AnimationClip("closing")
                                     .scale("Window", {{0, {1, 1, 1}}, {0.2f, {0.1f, 0.1f, 1}}})
                                     .event(0.2f, "MenuClosed"));
        // Both triggers work from any state, so a window can be closed while it is still opening,
        // and opened again while it is closing.
        ctl->addAnyStateTransition("Opening", {.conditions = {Condition::trigger("tOpen")}});
        ctl->addAnyStateTransition("Closing", {.conditions = {Condition::trigger("tClose")}});
        // An exit time of 1 lets the opening clip play through once before the window rests in
        // Open.
        ctl->addTransition("Opening", "Open", {.hasExitTime = true, .exitTime = 1});
        return ctl;
    }();
    return c;
}

Object& addMenuPanel(Engine& e, const std::string& name, Object& canvas, Vec2 windowSize) {
    // Anchored to the canvas's corners: the Menu stretches it over the screen.
    Object& panel = uiObject(e, name, canvas, {0, 0}, {0, 0});
    panel.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    // Drawn on its own, in front of the help hand (order 50): an open panel
    // covers the hand rather than the hand pointing over it.
    auto& own = panel.addComponent<Canvas>();
    own.renderMode = CanvasMode::World;
    own.overrideSorting = true;
    own.sortingLayerName = "UI";
    own.sortingOrder = 60;
    addImage(panel, "ui/white", Color::rgb(20, 24, 60, 150));
    // The dimmed area is itself a button, so a tap beside the window closes the panel.
    auto& backdrop = panel.addComponent<Button>();
    backdrop.transition = SelectionTransition::None;
    Object& window = uiObject(e, "Window", panel, {0, 0}, windowSize);
    addImage(window, "ui/panel");
    // The Animator stands on the panel and the window is its child: the window can scale while the
    // dimmed area keeps its size.
    panel.addComponent<Animator>().setController(menuController());
    auto& menu = panel.addComponent<Menu>();
    backdrop.onClick.addCall(menu, "CloseMenu");
    // Done last, once the parts are in place. Use openMenu to show the panel.
    panel.setActive(false);
    return panel;
}

// Panels are built inactive, so the object is switched on before its Menu is asked to open. A
// panel without a Menu is simply shown.
void openMenu(Object& panel) {
    panel.setActive(true);
    if (auto* menu = panel.getComponent<Menu>()) menu->OpenMenu();
}

namespace {
void playClick() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}
}  // namespace

Object& addSettingsPanel(Engine& e, Object& canvas, const SettingsLinks& links) {
    Object& panel = addMenuPanel(e, "SettingsPanel", canvas, {1000, 700});
    // addMenuPanel creates this child under the same name; without it the dereference would fail.
    Object& window = *panel.find("Window");
    auto& settings = panel.addComponent<SoundSettings>();
    Handle<SoundSettings> s(settings);
    // One link is enough to choose the row of four. Both extra buttons are then made, and one
    // whose link is empty gets no listener.
    const bool withLinks = links.moreGames || links.rate;
    // Four buttons stand at -330, -110, 110 and 330 with 20 units between them, two at -120 and
    // 120 with 40 between. Both rows are centred and fit the 1000-wide window.
    const float first = withLinks ? -330 : -120, step = withLinks ? 220 : 240;
    const Vec2 size{200, 200};
    Object& sound =
        addPictureButton(e, "btnSound", window, {first, 70}, size, "ui/btn_sound_on", [s] {
            if (s) s->SoundOnOff();
        });
    // The off mark is a child that covers the whole button, so it must let taps through or the
    // sound could not be switched back on. The music mark below works the same way.
    Object& soundOff = uiObject(e, "SoundOnOff", sound, {0, 0}, size);
    addImage(soundOff, "ui/off_mark").raycastTarget = false;
    Object& music =
        addPictureButton(e, "btnMusic", window, {first + step, 70}, size, "ui/btn_music_on", [s] {
            if (s) s->MusicOnOff();
        });
    Object& musicOff = uiObject(e, "MusicOnOff", music, {0, 0}, size);
    addImage(musicOff, "ui/off_mark").raycastTarget = false;
    if (withLinks) {
        addPictureButton(e, "btnMoreGames", window, {first + 2 * step, 70}, size,
                         "shell/btn_more_games", links.moreGames);
        addPictureButton(e, "btnRate", window, {first + 3 * step, 70}, size, "shell/btn_rate",
                         links.rate);
    }
    // The Menu was added by addMenuPanel, so it is there to take a handle to.
    Handle<Menu> menu(*panel.getComponent<Menu>());
    addPictureButton(e, "btnClose", window, {0, -190}, {260, 140}, "shell/btn_accept", [menu] {
        playClick();
        if (menu) menu->CloseMenu();
    });
    closeOnBack(panel, canvas, "CloseMenu");
    return panel;
}

// Can be called repeatedly: the search includes inactive objects, so a manager that is switched
// off also counts and no second one is made.
void ensureEscapeButtonManager(Engine& e) {
    if (e.scene().findObjectOfType<EscapeButtonManager>(true)) return;
    e.scene().createObject("EscapeButtonManager").addComponent<EscapeButtonManager>();
}

// Each pop-up carries its own EscapePopUp with the name of the method that closes it. The
// PopUpCloser belongs to the canvas and is added once, however many pop-ups are registered there.
void closeOnBack(Object& popUp, Object& canvas, const std::string& closeMethod) {
    popUp.addComponent<EscapePopUp>().closeMethod = closeMethod;
    if (!canvas.getComponent<PopUpCloser>()) canvas.addComponent<PopUpCloser>();
}

// createObject is used directly here instead of uiObject, so the RectTransform has to be added by
// hand, before the canvas parts.
Object& addScreenCanvas(Engine& e, const std::string& name, int sortingOrder) {
    Object& o = e.scene().createObject(name);
    o.addComponent<RectTransform>();
    o.addComponent<Canvas>().sortingOrder = sortingOrder;
    o.addComponent<CanvasScaler>();
    return o;
}

// The button goes on the caller's parent, while the frame and the preview get a canvas of their
// own. Returns the button.
Object& addPhotoButton(Engine& e, Object& parent, Vec2 pos) {
    // Over everything, so the frame and the photo cover the whole picture.
    Object& photos = addScreenCanvas(e, "PhotoCanvas", 250);
    Object& frame = uiObject(e, "PhotoFrame", photos, {0, 0}, {0, 0});
    // Anchored to all four corners with no size of its own, so the frame follows the canvas at
    // different screen shapes.
    frame.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    addImage(frame, "shell/photo_frame").raycastTarget = false;
    frame.setActive(false);

    Object& photo = uiObject(e, "Photo", photos, {0, 0}, {1152, 648});
    addPlate(photo, Color::white());
    // 36 units less each way leaves an 18-unit white edge around the picture, like a printed
    // photo.
    Object& picture = uiObject(e, "Picture", photo, {0, 0}, {1152 - 36, 648 - 36});
    auto& preview = photo.addComponent<PhotoPreview>();
    preview.picture = &addImage(picture, "");
    preview.picture->raycastTarget = false;
    photo.setActive(false);

    // GeneralScript and the shutter sound sit on the canvas object, which stays active; the frame
    // and the preview are both switched off.
    auto& camera = photos.addComponent<GeneralScript>();
    camera.photoPreview = &preview;
    auto& shutter = photos.addComponent<AudioSource>();
    shutter.setClip(AudioClip::load(e, "sounds/camera_shutter"));

    Handle<Object> f(frame);
    Handle<AudioSource> s(shutter);
    // Created without an action, because the tap handler needs a handle to this very button.
    Object& button =
        addPictureButton(e, "btnPhoto", parent, pos, {160, 160}, "shell/btn_camera", {});
    Handle<Object> b(button);
    onTap(button, [f, s, b] {
        // The shutter follows the sound setting, but the photo is taken with sound off as well.
        // TakeScreenShot is given the button and the frame, the two objects on screen that it has
        // to deal with.
        if (s && SoundManager::soundOn == 1) s->play();
        if (GeneralScript* shots = GeneralScript::_instance.get())
            shots->TakeScreenShot(b.get(), f.get());
    });
    return button;
}

}  // namespace content::shell
