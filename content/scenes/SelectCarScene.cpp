/*
 * Builds the car-choosing screen from world and canvas objects and wires up the components that
 * run it. Swipes and the two arrows work on the snap controller, which reports a page change to
 * SelectCar; a tap on a page reaches SelectCar through that page's button. Both paths number the
 * cars from 1, while the car table and the pictures count from 0. The coin bursts, the help hand
 * and the loading cover are built here at rest, for other components to start later. Callbacks
 * keep handles, tested before use, instead of references to scene objects.
 */
#include "content/scenes/SelectCarScene.h"

#include <algorithm>
#include <filesystem>

#include "ads/RewardVideoAdCaller_CB.h"
#include "content/cars/CarTable.h"
#include "content/scenes/AdsService.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/cars/CarLayout.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"
#include "shell/Lock_Item.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "wash/ScrollRectSnapController.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

using namespace engine;
using content::cars::CarLayout;

namespace content {

namespace {
// One page of the carousel in canvas units. The view, its content, the pages and the snap
// controller share this size, and the car pictures are fitted to it, so a change here reaches all
// of them.
const Vec2 kCell{900, 480};
// Gap between two pages. It goes to the snap controller; the grid's own spacing stays zero.
constexpr float kSpacing = 40;
// Carousel centre in canvas units: the help hand points at world (0, -1).
const Vec2 kCarouselAt{0, -90};
// Where every car stands in its page (canvas units below the page's middle),
// on the podium's top.
constexpr float kGroundY = -200;

// The error-code form of exists reports a failed lookup instead of throwing, so a folder that
// can't be read counts as having no such file and the caller falls back to other art.
bool hasFile(const std::string& folder, const char* name) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(folder) / name, ec);
}

// Adds one image that lets taps through, because these pictures lie over the page whose Button has
// to get them.
Object& picture(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
                const std::string& art, Color tint = Color::white()) {
    Object& o = uiObject(e, name, parent, pos, size);
    addImage(o, art, tint).raycastTarget = false;
    return o;
}

// The picture of car k: its own body and wheels where the art is there,
// otherwise a plain car in a colour of its own.
void addCarPicture(Engine& e, Object& page, int car) {
    // car counts from 0 here, one less than the number in the page's name.
    const std::string folder = CarLayout::folder(car);
    const cars::Car& facts = cars::car(car);
    const std::string art = std::string("cars/") + facts.art;
    const int wheels = facts.wheelCount;
    std::optional<CarLayout> layout;
    // The car's own art is used when the body is there and, for a car with wheels, the wheel too;
    // with a wheelCount of 0 the body is enough. Otherwise layout stays empty and the plain car at
    // the end is drawn.
    if (hasFile(folder, "body.svg") && (wheels == 0 || hasFile(folder, "wheel.svg")))
        layout = CarLayout::read(folder + "/layout.json");

    Object& holder = uiObject(e, "Picture", page, {0, 0}, kCell);
    if (layout) {
        // Largest scale that leaves 20 units free on each side of the page, but never above 1.2. A
        // 1000 by 500 drawing gives min(0.86, 0.88, 1.2) = 0.86; a 400 by 200 one would give 2.15
        // and is held at 1.2.
        const float fit =
            std::min({(kCell.x - 40) / layout->size.x, (kCell.y - 40) / layout->size.y, 1.2f});
        holder.transform().setLocalScale({fit, fit, 1});
        // Wheels (or the hull's bottom) on the ground line.
        float ground = -layout->size.y * 0.5f + 10;
        // A wheel holds its centre in x and y and its radius in z, so its lowest point is y - z.
        // Starting from the full height lets the first wheel replace the value, and the lowest
        // wheel wins.
        if (!layout->wheels.empty()) {
            ground = layout->size.y;
            for (const Vec3& w : layout->wheels)
                ground = std::min(ground, layout->toModel(w).y - w.z);
        }
        // ground is in unscaled drawing units, so it is multiplied by fit first. A lowest point of
        // -180 at fit 0.86 is -154.8, which puts the holder at -45.2 and the wheel's bottom
        // exactly on -200.
        holder.getComponent<RectTransform>()->setAnchoredPosition({0, kGroundY - ground * fit});
        picture(e, "Body", holder, {0, 0}, layout->size, art + "/body");
        // The parts are children of the scaled holder, so they take plain layout units: a radius
        // of 60 makes a 120 by 120 picture, whatever fit is.
        for (size_t i = 0; i < layout->wheels.size(); ++i) {
            const Vec3 w = layout->wheels[i];
            picture(e, "Wheel" + std::to_string(i + 1), holder, layout->toModel(w),
                    {2 * w.z, 2 * w.z}, art + "/wheel");
        }
        // Needs both the right kind of car and a propeller in the layout. The picture is a narrow
        // upright strip, 26 wide and twice p.z tall; a car without its own propeller art gets the
        // shared one.
        if (facts.kind == cars::Kind::Plane && layout->propeller) {
            const Vec3 p = *layout->propeller;
            picture(e, "Propeller", holder, layout->toModel(p), {26, 2 * p.z},
                    hasFile(folder, "propeller.svg") ? art + "/propeller" : "cars/propeller");
        }
        // The rotor is the same idea laid flat: twice r.z wide and 22 tall, with shared art as the
        // fallback.
        if (facts.kind == cars::Kind::Helicopter && layout->rotor) {
            const Vec3 r = *layout->rotor;
            picture(e, "Rotor", holder, layout->toModel(r), {2 * r.z, 22},
                    hasFile(folder, "rotor.svg") ? art + "/rotor" : "cars/rotor");
        }
        return;
    }
    // Plain cars take these colours in turn: car 7 gives 7 % 6 = 1 and so has the same colour as
    // car 1.
    static const Color kColors[] = {Color::rgb(255, 107, 107), Color::rgb(76, 201, 240),
                                    Color::rgb(108, 207, 95),  Color::rgb(255, 210, 63),
                                    Color::rgb(155, 93, 229),  Color::rgb(255, 150, 80)};
    // The plain wheels have their centre at -110 and a radius of 70, so they reach down to -180.
    // Raising the holder by 180 sets them on the same ground line as the drawn cars.
    holder.getComponent<RectTransform>()->setAnchoredPosition({0, kGroundY + 180});
    picture(e, "Body", holder, {0, 0}, {820, 380}, "shell/car_fallback", kColors[car % 6]);
    for (float x : {-210.f, 210.f})
        picture(e, "Wheel", holder, {x, -110}, {140, 140}, "shell/truck_wheel");
}

// Sets up a one-shot effect. With no looping, no play on awake and a steady rate of 0, nothing
// shows until something plays the system; then count particles come out at once and the last is
// gone after at most 1.2 seconds.
void coinBurst(ParticleSystem& ps, Engine& e, const std::string& art, Color color, int count) {
    ps.main.duration = 1;
    ps.main.looping = false;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.7f, 1.2f};
    ps.main.startSpeed = {3, 7};
    ps.main.startSize = {0.35f, 0.7f};
    ps.main.startRotation = {0, 360};
    ps.main.startColor = color;
    ps.main.gravityModifier = 0.7f;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = count}};
    ps.shape.type = ParticleShape::Circle;
    ps.shape.radius = 0.3f;
    ps.rendering.sprite = sprite(e, art);
    ps.sortingLayerName = "UI";
    ps.sortingOrder = 60;
}

// The hand of the help pointer: it taps the car in the middle.
std::shared_ptr<AnimatorController> pointerController() {
    // Built on the first call and shared by later ones. The clips find their target by the name
    // "Hand", so the child object must keep that name.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        for (const char* t : {"Hide", "moveStart", "move", "moveEnd"}) ctl->addTrigger(t);
        ctl->addState("Hidden", AnimationClip("hidden").active("Hand", {{0, false}}));
        // One second per loop: the hand slides in until 0.4, dips to 0.85 of its size at 0.5 as
        // the press, and slides back out from 0.6. It ends where it began, so the loop has no
        // jump.
        ctl->addState("Tapping", AnimationClip("tapping", true)
                                     .active("Hand", {{0, true}})
                                     .position("Hand", {{0, {0.3f, -0.3f, 0}},
                                                        {0.4f, {0, 0, 0}},
                                                        {0.6f, {0, 0, 0}},
                                                        {1.0f, {0.3f, -0.3f, 0}}})
                                     .scale("Hand", {{0, {1, 1, 1}},
                                                     {0.4f, {1, 1, 1}},
                                                     {0.5f, {0.85f, 0.85f, 1}},
                                                     {0.6f, {1, 1, 1}}}));
        // These start from any state, so the hand can be shown or hidden whatever it is doing;
        // Hide and moveEnd both lead to Hidden.
        ctl->addAnyStateTransition("Hidden", {.conditions = {Condition::trigger("Hide")}});
        ctl->addAnyStateTransition("Tapping", {.conditions = {Condition::trigger("moveStart")}});
        ctl->addAnyStateTransition("Hidden", {.conditions = {Condition::trigger("moveEnd")}});
        return ctl;
    }();
    return c;
}

// Shown when a car is tapped: the screen fills with bubbles around a
// turning wheel, and when that is over the wash opens.
std::shared_ptr<AnimatorController> loadingController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        // The cover is opaque after 0.3 seconds and the wheel makes two full turns in 1.6. The
        // event sits at the end of the turn and carries the name under which the wash scene is
        // registered, so the two names must stay equal.
        ctl->addState("Show", AnimationClip("show")
                                  .alpha("Cover", {{0, 0}, {0.3f, 1}})
                                  .scale("Wheel", {{0, {0.2f, 0.2f, 1}}, {0.35f, {1, 1, 1}}})
                                  .rotation("Wheel", {{0, {0, 0, 0}}, {1.6f, {0, 0, -720}}})
                                  .event(1.6f, "LoadScene", std::string("Gameplay")));
        return ctl;
    }();
    return c;
}

// On a canvas of its own, in front of the help hand.
Object& addLoading(Engine& e) {
    Object& canvas = addWorldCanvas(e, "LoadingCanvas", 80);
    Object& loading = uiObject(e, "Loading", canvas, {0, 0}, {1920, 1080});
    Object& cover = uiObject(e, "Cover", loading, {0, 0}, {1920, 1080});
    addImage(cover, "ui/white", Color::rgb(76, 201, 240));  // also swallows taps
    Object& wheel = uiObject(e, "Wheel", loading, {0, 0}, {360, 360});
    addImage(wheel, "shell/truck_wheel").raycastTarget = false;
    const Vec2 bubbles[] = {{-520, 260}, {480, 300}, {-380, -280}, {560, -220}, {0, 380}};
    // Sizes repeat 120, 150, 180 with i % 3, and each bubble takes 0.2 seconds longer per swing
    // than the one before, so they don't bob in step.
    for (int i = 0; i < 5; ++i) {
        Object& b = uiObject(e, "Bubble" + std::to_string(i + 1), loading, bubbles[i],
                             {120.f + 30 * float(i % 3), 120.f + 30 * float(i % 3)});
        addImage(b, "fx/bubble").raycastTarget = false;
        Animation::of(e).tweens().localMoveY(b, 40, 0.8f + 0.2f * float(i),
                                             {.ease = Ease::InOutSine,
                                              .loops = -1,
                                              .loopType = LoopType::PingPong,
                                              .relative = true});
    }
    // Placed on the same object as the Animator, where the clip's LoadScene event is raised.
    loading.addComponent<MenuManager>();
    loading.addComponent<Animator>().setController(loadingController());
    // Switched off last. Left active, the cover would hide the carousel and its clip would run on
    // to the scene change.
    loading.setActive(false);
    return loading;
}

void playClick() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}
}  // namespace

void buildSelectCarScene(Engine& e) {
    ensureSoundManager(e);
    ensureCurtain(e);
    ensureAdsManager(e);
    addCamera(e, Color::rgb(120, 200, 240));
    shell::addOutdoorBackdrop(e, false);
    Object& podium = e.scene().createObject("Podium");
    podium.transform().setPosition({0, -3.1f, 0});
    addSprite(podium, "shell/podium", "Default", -60);

    Object& selectObject = e.scene().createObject("SelectCar");
    auto& select = selectObject.addComponent<SelectCar>();
    // The callbacks below capture this handle and do nothing if the component is gone by the time
    // they run.
    Handle<SelectCar> s(select);

    Object& canvas = addWorldCanvas(e, "Canvas", 0);

    // The carousel: a view one car wide; neighbours show smaller at its sides.
    Object& view = uiObject(e, "CarScroll", canvas, kCarouselAt, kCell);
    addImage(view, "", Color::clear());  // catches swipes between the cars
    auto& scroll = view.addComponent<ScrollView>();
    Object& content = uiObject(e, "Content", view, {0, 0}, kCell);
    auto& grid = content.addComponent<GridLayout>();
    // The grid is given no size of its own; the page size and the gap are set on the snap
    // controller further down.
    grid.cellSize = {0, 0};
    grid.spacing = {0, 0};
    scroll.content = content.getComponent<RectTransform>();
    for (int k = 1; k <= cars::kCarCount; ++k) {
        Object& page = uiObject(e, "Car" + std::to_string(k), content, {0, 0}, kCell);
        addImage(page, "", Color::clear());
        auto& button = page.addComponent<Button>();
        button.transition = SelectionTransition::None;
        // The method is called by its name with the car's number, so renaming OnCheckSelctCar
        // means changing this string too.
        button.onClick.addCall(select, "OnCheckSelctCar", k);
        addCarPicture(e, page, k - 1);
        // Every car is free: the lock lets its button work and goes when the screen starts.
        button.setEnabled(false);
        uiObject(e, "Lock", page, {0, 0}, kCell).addComponent<Lock_Item>();
    }
    auto& snap = content.addComponent<ScrollRectSnapController>();
    snap.cellSizeX = kCell.x;
    snap.cellSizeY = kCell.y;
    snap.spacing = kSpacing;
    snap.focusedElementScale = 1;
    snap.unfocusedElementsScale = 0.55f;
    snap.lerpingSpeed = 0.2f;
    // The controller counts pages from 0 and pageselect from 1: element 0 becomes 1, the number
    // that the first page's button sends.
    snap.onPageChanged.addListener([s](int element) {
        if (s) s->pageselect(element + 1);
    });
    select.scrol = &snap;
    Handle<ScrollRectSnapController> sn(snap);
    // The arrows stand 800 units to either side of the carousel's centre. A page reaches 450 and
    // an arrow is 170 wide, so the focused car and the arrows stay clear of each other.
    snap.backwardButton =
        &shell::addPictureButton(e, "btnBackward", canvas, {kCarouselAt.x - 800, kCarouselAt.y},
                                 {170, 170}, "ui/btn_arrow_left", [sn] {
                                     playClick();
                                     if (sn) sn->BackwardButtonPressed();
                                 });
    snap.forwardButton =
        &shell::addPictureButton(e, "btnForward", canvas, {kCarouselAt.x + 800, kCarouselAt.y},
                                 {170, 170}, "ui/btn_arrow_right", [sn] {
                                     playClick();
                                     if (sn) sn->ForwardButtonPressed();
                                 });

    // The coins: the shared display, whose text the screen also writes.
    select.total_star = shell::addCoinDisplay(e, canvas, {720, 440}).Coin_Text;

    // No action is passed yet: the tap needs a handle to the ad caller, which can only be added
    // once the button exists. onTap supplies the action below.
    Object& video = shell::addPictureButton(e, "btnWatchVideo", canvas, {830, 270}, {150, 150},
                                            "ui/btn_video", nullptr);
    auto& caller = video.addComponent<RewardVideoAdCaller_CB>();
    caller.RewardInteger = 0;
    Handle<RewardVideoAdCaller_CB> c(caller);
    shell::onTap(video, [c] {
        playClick();
        if (c) c->CallRewardedVideo();
    });
    Animation::of(e).tweens().scale(
        video, 1.1f, 0.7f, {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});
    select.watch_video = &video;

    shell::addPictureButton(e, "btnBack", canvas, {-850, 430}, {150, 150}, "ui/btn_back", [s] {
        if (s) s->btnBackClick();
    });
    Object& settings = shell::addSettingsPanel(e, canvas);
    Handle<Object> panel(settings);
    // SelectCar hears of the tap first, then the panel is opened. The panel has its own handle, so
    // each step is skipped separately if its target is gone.
    shell::addPictureButton(e, "btnSettings", canvas, {-680, 430}, {150, 150}, "ui/btn_settings",
                            [s, panel] {
                                if (s) s->btnSettingsClicked();
                                if (panel) shell::openMenu(*panel);
                            });

    // Two bursts at one point: 24 coins, and 30 tinted stars for cliam_particle. The coin sound
    // sits on the first burst's object.
    Object& burst = e.scene().createObject("CoinBurst");
    burst.transform().setPosition({5.5f, 4.4f, 0});
    auto& coinsFx = burst.addComponent<ParticleSystem>();
    coinBurst(coinsFx, e, "ui/coin", Color::white(), 24);
    select.play_particle = &coinsFx;
    Object& sparkle = e.scene().createObject("Sparkle");
    sparkle.transform().setPosition({5.5f, 4.4f, 0});
    auto& sparkleFx = sparkle.addComponent<ParticleSystem>();
    coinBurst(sparkleFx, e, "fx/star_particle", Color::rgb(255, 240, 150), 30);
    select.cliam_particle = &sparkleFx;
    auto& sfx = burst.addComponent<AudioSource>();
    sfx.setClip(AudioClip::load(e, "sounds/coins"));
    select.sfx_particle = &sfx;

    select.loading = &addLoading(e);

    // The hand is a child of the animated object so that the clips can find it. It starts hidden
    // until the Tapping state switches it on, and its order of 50 keeps it behind an open settings
    // panel, which uses 60.
    Object& tutorial = e.scene().createObject("Tutorial");
    Object& hand = e.scene().createObject("Hand", &tutorial);
    addSprite(hand, "ui/hand_pointer", "UI", 50);
    hand.setActive(false);
    tutorial.addComponent<Animator>().setController(pointerController());
    tutorial.addComponent<Tutorial>();

    // btnSettings joined the canvas after the panel it opens, so the panel is moved back to the
    // end of the children before addBlockAll runs.
    settings.setAsLastSibling();
    addBlockAll(e, canvas);
}

}  // namespace content
