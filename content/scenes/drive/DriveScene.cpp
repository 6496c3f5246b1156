// The drive scene, back to front: the camera with the sky and two scrolling
// rows of hills, the track the run picks, the car, and the HUD canvas riding
// on the camera. The run's components sit on "GameManager" (tag
// "GameManager"): GameManager, Active_Level, BubbleLoad and Pause.
#include "content/scenes/drive/DriveScene.h"

#include <memory>
#include <vector>

#include "ads/RewardVideoAdCaller_CB.h"
#include "content/scenes/AdsService.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/cars/CarModels.h"
#include "content/scenes/drive/DriveCars.h"
#include "content/scenes/drive/GarageData.h"
#include "content/scenes/drive/Tracks.h"
#include "drive/Active_Level.h"
#include "drive/BubbleLoad.h"
#include "drive/CarInput.h"
#include "drive/Destorye_Object.h"
#include "drive/GameManager.h"
#include "drive/GameplayAbTest.h"
#include "drive/LevelComplete_Controller.h"
#include "drive/Pause.h"
#include "drive/PauseKey.h"
#include "drive/Scale_script.h"
#include "drive/ScrollTexture.h"
#include "drive/SmoothFollow2D.h"
#include "drive/SpeedMeter_Controller.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RepeatingSprite.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/AssignAdIds_CB.h"
#include "wash/PedalPress.h"

using namespace engine;

namespace content::drive {

// Builds the hill drive's playable scene in code and registers that one builder under each level
// name. The builder works from the bottom up: camera and start point first, then sounds, crate
// burst, tracks and car templates, then the run's components, and last the HUD and menus, whose
// buttons call those components by method name. The helpers hand back plain pointers to objects
// the scene owns, and the end of the builder uses them to wire the parts together. The order
// matters, since each part takes pointers to parts built before it.
std::string levelName(int n) {
    return "Level" + std::to_string(n);
}

namespace {

// Used twice with opposite signs: the camera stands at z -15 and the HUD canvas sits 15 in front
// of it, so the canvas lands on z 0, the plane of the track.
constexpr float kCameraDistance = 15;
// Half the height the camera sees, in world units: wide enough to see the
// next hill coming. Everything riding on the camera is drawn for the usual
// 5.4 and scaled up with it.
constexpr float kViewHalfHeight = 7.5f;
// 7.5 / 5.4 is about 1.39, so a layout drawn 10.8 units high grows to the 15 units the camera
// sees.
constexpr float kViewScale = kViewHalfHeight / 5.4f;
constexpr int kWinReward = 50;  // coins the win menu shows (and pays)
const Color kSky = Color::rgb(150, 214, 255);
const Color kNavy = Color::rgb(43, 45, 66);

AudioSource& sound(Engine& e, Object& parent, const std::string& name, const std::string& clip,
                   float volume = 1) {
    Object& o = e.scene().createObject(name, &parent);
    auto& s = o.addComponent<AudioSource>();
    s.setClip(AudioClip::load(e, "sounds/" + clip));
    s.setVolume(volume);
    return s;
}

struct DriveSounds {
    AudioSource *horn, *brake, *coin, *crack, *boxBlast, *smash;
};

DriveSounds buildSounds(Engine& e) {
    Object& o = e.scene().createObject("DriveSounds");
    // The values fill DriveSounds by position. The six fields share one type, so a changed order
    // would still compile and play the wrong sounds.
    return {&sound(e, o, "Horn", "horn"),          &sound(e, o, "Brake", "brake"),
            &sound(e, o, "Coin", "coin", 0.8f),    &sound(e, o, "Crack", "crack"),
            &sound(e, o, "BoxBlast", "box_blast"), &sound(e, o, "Smash", "smash")};
}

// Splinters and stars flying up out of a burst crate; it removes itself.
Object& buildBurstEffect(Engine& e, Object& prefabs) {
    Object& o = e.scene().createObject("BoxBurst", &prefabs);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main = {.duration = 1,
               .looping = false,
               .startLifetime = {0.7f, 1.2f},
               .startSpeed = {4, 8},
               .startSize = {0.25f, 0.45f},
               .startRotation = {0, 360},
               .gravityModifier = 1.2f,
               .simulationSpace = SimulationSpace::World,
               .maxParticles = 40};
    // With a rate of 0 the single burst at time 0 is the sole source: 22 pieces at once, which
    // must stay within maxParticles.
    ps.emission = {.rateOverTime = 0, .bursts = {{.time = 0, .count = 22}}};
    ps.shape = {.type = ParticleShape::Cone, .angle = 40, .radius = 0.3f};
    ps.rotationOverLifetime = {.enabled = true, .angularVelocity = {-360, 360}};
    ps.rendering.sprite = sprite(e, "drive/splinter");
    ps.sortingOrder = kOrderCar + 3;
    Object& stars = e.scene().createObject("Stars", &o);
    // The stars start as a copy of the finished splinter system, so they share its cone, spin and
    // sorting order. A setting added to ps below this line would not reach them.
    auto& twinkle = stars.addComponent<ParticleSystem>(ps);
    twinkle.main.startSize = {0.2f, 0.35f};
    twinkle.main.gravityModifier = 0.3f;
    // Replaces the copied burst list instead of adding to it, so 10 stars fly, not 32.
    twinkle.emission.bursts = {{.time = 0, .count = 10}};
    twinkle.rendering.sprite = sprite(e, "fx/star_particle");
    // Must outlast the longest startLifetime above, 1.2, or pieces would vanish in flight. The
    // stars are a child and go with it.
    o.addComponent<Destorye_Object>().DestoryeTime = 2.5f;
    return o;
}

// The sky and two rows of hills ride on the camera; the hills scroll with the car.
void buildBackdrop(Engine& e, Object& camera, StartPoint& start) {
    const Backdrop rows = addSkyAndHills(e, camera, 0.9f, -0.2f);
    // A row moves by the car's speed / scrollSpeed repeats (19.2 units) a second.
    for (auto [row, speed] : {std::pair{rows.far, 240.f}, std::pair{rows.near, 110.f}}) {
        // scrollSpeed divides, so the larger number gives the slower row. At a car speed of 11 the
        // near row moves 11 / 110 = 0.1 repeats a second and the far one 11 / 240, about 0.046,
        // which gives the view its depth.
        auto& scroll = row->addComponent<ScrollTexture>();
        scroll.scrollSpeed = speed;
        // The rows hold the start point and not a car, because the car that drives is a copy made
        // later, when the run starts.
        scroll.StartPoint = &start;
        scroll.meshRenderer = row->getComponent<RepeatingSprite>();
    }
}

Text& number(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size,
             float fontSize) {
    return shell::addText(e, name, parent, pos, size, "0", fontSize, Color::white());
}

Object& plate(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size) {
    Object& o = uiObject(e, name, parent, pos, size);
    // Solid, so coins and the sun passing behind never show through the numbers.
    shell::addPlate(o, kNavy);
    return o;
}

// Carries the HUD's parts out of buildHud, so that buildDriveScene can hand them to GameManager
// and BubbleLoad.
struct Hud {
    Object* canvas;
    Object* pedals[2];  // brake, gas
    Object* jump;
    Object* horn;
    Object* pause;
    Object* meter;
    Text* distance;
    Slider* progress;
    Text* coins;
};

// Progress along the track: a road bar, the child's own car riding on it and
// the finish flag at its end.
Slider& buildProgress(Engine& e, Object& parent, int car) {
    Object& o = uiObject(e, "DistanceSlider", parent, {40, 470}, {680, 44});
    shell::addPlate(o, kNavy);
    // 16 less than the bar in both directions, which leaves a navy rim of 8 all round.
    Object& area = uiObject(e, "Fill Area", o, {0, 0}, {664, 28});
    shell::addPlate(area, Color::rgb(214, 240, 255));
    Object& fill = uiObject(e, "Fill", area, {0, 0}, {0, 0});
    fill.getComponent<RectTransform>()->stretch();
    shell::addPlate(fill, Color::rgb(108, 207, 95));
    // The same size and place as the fill area, so that the car and the end of the green fill run
    // over the same stretch.
    Object& handleArea = uiObject(e, "Handle Slide Area", o, {0, 0}, {664, 28});
    Object& handle = uiObject(e, "Handle", handleArea, {0, 0}, {0, 0});
    const cars::CarArt art = cars::findArt(e, car);
    // Scales the car to a height of 54 and keeps its proportions: a layout of 900 by 540 gives a
    // factor of 0.1 and an icon of 90 by 54.
    const Vec2 size = art.layout.size * (54 / art.layout.size.y);
    Object& icon = uiObject(e, "Car", handle, {0, 34}, size);
    // The folder starts with "art/", but addImage takes names without it, so the first four
    // characters are cut: "art/cars/car3" becomes "cars/car3/body". A folder that did not start
    // this way would give a wrong name.
    addImage(icon, art.folder.substr(4) + "/body", art.tint).raycastTarget = false;
    // The bar ends at 680 / 2 = 340 and the flag is 64 wide, so a centre at 372 puts its left edge
    // exactly on the bar's end.
    Object& flag = uiObject(e, "Flag", o, {372, 40}, {64, 102});
    addImage(flag, "drive/finish_flag").raycastTarget = false;
    auto& slider = o.addComponent<Slider>();
    slider.interactable = false;  // it shows the way; a finger does not move it
    slider.transition = SelectionTransition::None;
    slider.fillRect = fill.getComponent<RectTransform>();
    slider.handleRect = handle.getComponent<RectTransform>();
    return slider;
}

// Returns the dial's object and fills the two reference parameters, which the caller passes on to
// CarInput.
Object& buildMeter(Engine& e, Object& parent, SpeedMeter_Controller*& meter, Text*& speedText) {
    Object& o = uiObject(e, "SpeedMeter", parent, {-560, -395}, {250, 250});
    addImage(o, "drive/speed_meter").raycastTarget = false;
    // The needle turns about the dial's hub (art 150, 170 of 300); its rest
    // points at the slow end of the dial, 70 degrees left of straight up.
    Object& needle = uiObject(e, "Needle", o, {0, -16.7f}, {0, 0});
    Object& pic = uiObject(e, "NeedlePicture", needle, {0, 0}, {17, 108});
    // The pivot at the foot of the picture keeps that end on the hub. The tilt of 70 degrees
    // belongs to the picture, so the parent needle rests at rotation 0 and the meter can turn it
    // from there.
    pic.getComponent<RectTransform>()->setPivot({0.5f, 0});
    pic.transform().setLocalEulerAngles({0, 0, 70});
    addImage(pic, "drive/speed_needle").raycastTarget = false;
    speedText = &number(e, "SpeedText", o, {0, -78}, {160, 60}, 46);
    meter = &o.addComponent<SpeedMeter_Controller>();
    meter->needleTransform = &needle;
    return o;
}

// The button itself has no click call. PedalPress reports the finger going down and coming up
// instead, so a pedal can be held. Both pedals share one release call, and the names must match
// what CarInput answers to.
Object& pedal(Engine& e, const std::string& name, Object& parent, Vec2 pos, const std::string& art,
              CarInput& input, const std::string& down) {
    Object& o = addButton(e, name, parent, pos, {170, 250}, art, nullptr, "");
    auto& press = o.addComponent<PedalPress>();
    press.target = &input;
    press.onDown = down;
    press.onUp = "ReleaseGasBrake";
    return o;
}

// The run's components must exist before this is called, since the pause and horn buttons are
// bound to them here.
Hud buildHud(Engine& e, Object& canvas, GameManager& run, Active_Level& level, Pause& pause,
             int car) {
    Hud h{};
    h.canvas = &canvas;
    // Made before the pedals, which take it as their target, and completed with the speed meter
    // once that is built.
    Object& input = e.scene().createObject("CarInput", &canvas);
    auto& carInput = input.addComponent<CarInput>();

    h.pause = &addButton(e, "btnPause", canvas, {-860, 455}, {130, 130}, "drive/btn_pause", &pause,
                         "Pausing");
    Object& distance = plate(e, "Distance", canvas, {-430, 470}, {170, 84});
    h.distance = &number(e, "DistanceTXT", distance, {0, 0}, {160, 80}, 56);
    h.progress = &buildProgress(e, canvas, car);
    Object& coins = uiObject(e, "Coins", canvas, {730, 470}, {300, 100});
    addImage(uiObject(e, "CoinIcon", coins, {-100, 0}, {90, 90}), "ui/coin").raycastTarget = false;
    Object& coinPlate = plate(e, "CoinPlate", coins, {50, 0}, {200, 84});
    h.coins = &number(e, "CoinTXT", coinPlate, {0, 0}, {190, 80}, 56);

    SpeedMeter_Controller* meter = nullptr;
    Text* speedText = nullptr;
    h.meter = &buildMeter(e, canvas, meter, speedText);
    carInput.SpeedMeter_Controller = meter;
    carInput.SpeedText = speedText;
    h.pedals[0] =
        &pedal(e, "btnBrake", canvas, {-810, -350}, "drive/brake_pedal", carInput, "Brake");
    h.pedals[1] = &pedal(e, "btnGas", canvas, {810, -350}, "drive/gas_pedal", carInput, "Gas");
    // Has no call of its own: GameManager receives the button through run.Jump below.
    h.jump =
        &addButton(e, "btnJump", canvas, {610, -395}, {200, 200}, "drive/btn_jump", nullptr, "");
    h.horn = &addButton(e, "btnHorn", canvas, {420, -420}, {150, 150}, "drive/btn_horn", &level,
                        "PlayHorn1");
    run.Jump = h.jump->getComponent<Button>();
    return h;
}

// A dimmed screen with a panel in the middle (inactive until shown).
Object& menuPanel(Engine& e, const std::string& name, Object& canvas, Vec2 windowSize,
                  Object*& window) {
    Object& root = uiObject(e, name, canvas, {0, 0}, {1920, 1080});
    root.getComponent<RectTransform>()->stretch();
    addImage(root, "ui/white", Color{0.08f, 0.1f, 0.2f, 0.55f});  // takes every press
    Object& w = uiObject(e, "Window", root, {0, -10}, windowSize);
    addImage(w, "ui/panel").raycastTarget = false;
    window = &w;
    root.setActive(false);
    return root;
}

Object& buildPauseMenu(Engine& e, Object& canvas, Pause& pause) {
    Object* window = nullptr;
    Object& menu = menuPanel(e, "PauseMenu", canvas, {900, 630}, window);
    addButton(e, "btnResume", *window, {0, 60}, {260, 260}, "ui/btn_play", &pause, "Resume");
    addButton(e, "btnRetry", *window, {-290, -90}, {170, 170}, "ui/btn_restart", &pause, "Retry");
    addButton(e, "btnExit", *window, {290, -90}, {170, 170}, "ui/btn_home", &pause, "Exit");
    return menu;
}

struct WinMenu {
    Object* root;
    Text* coins;
};

WinMenu buildWinMenu(Engine& e, Object& canvas, Active_Level& level) {
    Object* window = nullptr;
    Object& menu = menuPanel(e, "YouWin", canvas, {1000, 700}, window);
    auto& cheer = menu.addComponent<AudioSource>();
    cheer.setClip(AudioClip::load(e, "sounds/level_complete"));
    // The menu is inactive by now, so the cheer waits until the menu is shown and does not sound
    // while the scene is being built.
    cheer.playOnAwake = true;
    auto& counter = menu.addComponent<LevelComplete_Controller>();
    // The ad settings object may not exist; the counter then keeps its default storeUrl.
    if (AssignAdIds_CB* links = AssignAdIds_CB::instance.get()) counter.storeUrl = links->rates_us;

    Object& trophy = uiObject(e, "Trophy", *window, {0, 165}, {280, 280});
    addImage(trophy, "drive/trophy").raycastTarget = false;
    trophy.addComponent<Scale_script>().scale_pos = {1.1f, 1.1f};
    Object& pile = uiObject(e, "CoinPile", *window, {0, 165}, {300, 300});
    // Puts the coins at x -90, 0 and 90, with the middle one raised by 40.
    for (int i = 0; i < 3; ++i)
        addImage(uiObject(e, "Coin" + std::to_string(i + 1), pile,
                          {-90.f + 90.f * float(i), float(i % 2) * 40}, {150, 150}),
                 "ui/coin")
            .raycastTarget = false;
    // Trophy and coin pile share one spot as two alternatives, and would overlap if both were
    // shown.
    auto& ab = window->addComponent<GameplayAbTest>();
    ab.Default_Data = &trophy;
    ab.AbTest_Data = &pile;

    Object& reward = plate(e, "Reward", *window, {0, -50}, {320, 110});
    addImage(uiObject(e, "CoinIcon", reward, {-95, 0}, {96, 96}), "ui/coin").raycastTarget = false;
    Text& coins = number(e, "coin_textWin", reward, {45, 0}, {200, 100}, 72);

    // The method is looked up by this name, so its spelling has to stay the same as in
    // Active_Level.
    addButton(e, "btnRetry", *window, {-320, -220}, {160, 160}, "ui/btn_restart", &level,
              "OnCheclLoadLevel");
    // The pulse scales this wrapper, so the button inside keeps a scale of its own.
    Object& next = uiObject(e, "NextPulse", *window, {0, -225}, {260, 180});
    next.addComponent<Scale_script>().scale_pos = {1.08f, 1.08f};
    addButton(e, "btnNext", next, {0, 0}, {260, 180}, "ui/btn_next", &level, "NextLevel");
    // Built without a call, because the ad component it should call sits on the button itself and
    // can be added only afterwards.
    Object& video =
        addButton(e, "btnVideo", *window, {320, -220}, {160, 160}, "ui/btn_video", nullptr, "");
    auto& ad = video.addComponent<RewardVideoAdCaller_CB>();
    ad.RewardInteger = 2;  // doubles the win reward
    video.getComponent<Button>()->onClick.addCall(ad, "CallRewardedVideo");
    return {&menu, &coins};
}

}  // namespace

Backdrop addSkyAndHills(Engine& e, Object& parent, float farY, float nearY) {
    Object& sky = e.scene().createObject("Sky", &parent);
    // The sun stands clear of the coin counter, lower left of the corner.
    sky.transform().setLocalPosition({-1.6f, -1.9f, 40});
    sky.transform().setLocalScale({1.4f, 1.4f, 1});
    addDaySky(sky, "Default", -100);
    // Depth and sorting order agree: sky 40 and -100, far hills 35 and -90, near hills 30 and -80.
    // A new row should keep both in step.
    auto row = [&](const char* name, const char* art, float y, float height, float z, int order) {
        Object& o = e.scene().createObject(name, &parent);
        o.transform().setLocalPosition({0, y, z});
        auto& strip = o.addComponent<RepeatingSprite>();
        strip.sprite = sprite(e, art);
        // 28.8 units wide, or 40 under the drive's view scale. The camera sees 15 units of height,
        // about 26.7 of width at 16:9, so the strip reaches past both sides.
        strip.size = {19.2f * 1.5f, height};
        strip.sortingOrder = order;
        return &o;
    };
    return {row("HillsFar", "drive/hills_far", farY, 4, 35, -90),
            row("HillsNear", "drive/hills_near", nearY, 3, 30, -80)};
}

// Runs alike for each level name and takes no level number; the track is picked later by the run.
void buildDriveScene(Engine& e) {
    // The start point drives car 0 for a number that is no car; the HUD shows the same.
    int car = e.prefs().getInt("selectv", 0);
    // Here car decides just the icon on the progress bar, as templates are built for all cars.
    if (!cars::findCar(car)) car = 0;
    content::ensureAdsManager(e);  // the win menu's video
    shell::ensureEscapeButtonManager(e);

    Object& camObject = addCamera(e, kSky);
    camObject.setTag("MainCamera");
    camObject.transform().setPosition({kStartX, 0, -kCameraDistance});
    camObject.getComponent<Camera>()->orthographicSize = kViewHalfHeight;
    camObject.addComponent<SmoothFollow2D>();
    // A scaled child carries the backdrop and HUD, which leaves the camera's own scale at 1. The z
    // scale stays 1 so that depths below it keep their written values.
    Object& view = e.scene().createObject("View", &camObject);
    view.transform().setLocalScale({kViewScale, kViewScale, 1});

    Object& startObject = e.scene().createObject("StartPoint");
    startObject.transform().setPosition({kStartX, 0.05f, 0});
    auto& start = startObject.addComponent<StartPoint>();
    buildBackdrop(e, view, start);

    const DriveSounds sounds = buildSounds(e);
    Object& prefabs = e.scene().createObject("Prefabs");
    // Switched off before the burst is built under it, so the original does not go off or remove
    // itself.
    prefabs.setActive(false);
    Object& burst = buildBurstEffect(e, prefabs);
    // Named by Active_Level's own constant, so that the builder and the run agree on where the
    // tracks are.
    Object& resources = e.scene().createObject(Active_Level::kResources);
    buildTracks(e, resources,
                {.burstEffect = &burst,
                 .crack = sounds.crack,
                 .boxBlast = sounds.boxBlast,
                 .smash = sounds.smash});
    Object& templates = e.scene().createObject("DriveCars");
    const std::vector<Object*> cars = buildDriveCars(e, templates);
    // Must come before the run starts: the start point copies a template, and the copy brings
    // along what was added to it.
    addUpgradeLoaders(cars);  // the steps bought in the garage drive along
    // Keeps the order of the templates, so the position in start.cars is the car index.
    for (Object* t : cars) start.cars.emplace_back(t);

    Object& runObject = e.scene().createObject("GameManager");
    runObject.setTag("GameManager");
    auto& run = runObject.addComponent<GameManager>();
    auto& level = runObject.addComponent<Active_Level>();
    auto& bubble = runObject.addComponent<BubbleLoad>();
    auto& pause = runObject.addComponent<Pause>();

    // The HUD rides on the camera, in the plane of the track.
    Object& canvas = addWorldCanvas(e, "HUD", 0);
    // Passing false keeps the canvas's local values, so it takes on the view's scale instead of
    // being shrunk to hold its old world size.
    canvas.setParent(&view, false);
    canvas.transform().setLocalPosition({0, 0, kCameraDistance});
    const Hud hud = buildHud(e, canvas, run, level, pause, car);
    Object& levelTextObject = uiObject(e, "LevelText", canvas, {0, 380}, {900, 80});
    auto& levelText = levelTextObject.addComponent<Text>();
    levelText.setEnabled(false);  // kept for the log and tests: the screen shows only numbers
    Object& pauseMenu = buildPauseMenu(e, canvas, pause);
    const WinMenu win = buildWinMenu(e, canvas, level);

    run.DistanceTXT = hud.distance;
    run.CoinTXT = hud.coins;
    run.DitanceSlider = hud.progress;
    run.coinSound = sounds.coin;
    run.youWinMenu = win.root;
    run.StartPoint = &start;
    run.brake = sounds.brake;

    level.LevelDistance = {kTrack2Length, kTrack1Length, kTrack2Length};
    level.Horn = sounds.horn;
    level.LevelText = &levelText;
    level.GameManager = &run;

    // The controls and the meter go over as one group. The distance, progress bar and coin counter
    // are not in it.
    for (Object* o : {hud.pedals[0], hud.pedals[1], hud.jump, hud.horn, hud.pause, hud.meter})
        bubble.UiObject.emplace_back(o);
    bubble._coinCount1 = kWinReward;
    // The same text GameManager holds as CoinTXT, so both components work on one counter.
    bubble._cointText = hud.coins;
    bubble.coin_textWin = win.coins;
    bubble.levelText = &levelTextObject;
    bubble.active_Level = &level;
    bubble.GameManager = &run;

    pause.PauseMen = &pauseMenu;
    // One builder serves every level, so the name of the level being played has to come from the
    // scene loader.
    pause.current_String = e.scenes().activeSceneName();
    pause.StartPoint = &start;
    // The back key pauses and goes on again through the main camera.
    camObject.addComponent<PauseKey>().pause = &pause;
}

// Numbers run from 0, so the first scene is "Level0" and the last is one below kDriveLevels.
void registerDriveScenes(Engine& e) {
    for (int n = 0; n < kDriveLevels; ++n) e.scenes().registerScene(levelName(n), buildDriveScene);
}

}  // namespace content::drive
