// The garage, back to front: the camera following the demo car with the sky
// and hills riding on it, a long gentle road, the demo car, and the canvas
// of the menus riding on the camera. "Garage" holds MenuTools and
// SettingsLoader; every panel sits under "Canvas".
#include "content/scenes/drive/GarageScene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "ads/RewardVideoAdCaller_CB.h"
#include "content/scenes/AdsService.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/drive/DriveCars.h"
#include "content/scenes/drive/DriveScene.h"
#include "content/scenes/drive/GarageData.h"
#include "content/scenes/drive/GarageMenus.h"
#include "drive/CarInput.h"
#include "drive/GarageCoins.h"
#include "drive/MenuTools.h"
#include "drive/SettingsLoader.h"
#include "drive/SmoothFollow2D.h"
#include "drive/StartPoint1.h"
#include "drive/TrackGround.h"
#include "drive/Upgrade.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RepeatingSprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace content::drive {

namespace {

constexpr float kCameraDistance = 15;
constexpr float kViewHalfHeight = 7.5f;  // as the drive's, so the cars look the same size
constexpr float kViewScale = kViewHalfHeight / 5.4f;
// The demo road: gentle waves, long enough for minutes of driving, with a
// wall at its end so the car never falls off.
constexpr float kRoadLength = 6000;
constexpr float kRoadStep = 6;
constexpr float kDemoStartX = 2;

float roadHeight(float x) {
    return -4.6f + 0.35f * std::sin(x * 0.09f) + 0.2f * std::sin(x * 0.23f);
}

// Everything riding on the camera is drawn for a view 5.4 units high and scaled up with it.
Object& buildWorld(Engine& e) {
    Object& cam = addCamera(e, Color::rgb(150, 214, 255));
    cam.setTag("MainCamera");
    cam.transform().setPosition({kDemoStartX, 0, -kCameraDistance});
    cam.getComponent<Camera>()->orthographicSize = kViewHalfHeight;
    // The car drives along the bottom, under the menus.
    cam.addComponent<SmoothFollow2D>().position = {0.2f, 0.13f};
    Object& view = e.scene().createObject("View", &cam);
    view.transform().setLocalScale({kViewScale, kViewScale, 1});

    addSkyAndHills(e, view, -1.2f, -3.0f);

    Object& ground = e.scene().createObject("Ground");
    std::vector<Vec2> line;
    for (float x = -30; x <= kRoadLength; x += kRoadStep) line.push_back({x, roadHeight(x)});
    line.push_back({kRoadLength, roadHeight(kRoadLength) + 40});  // the end wall
    ground.addComponent<EdgeCollider>().setPoints(line);
    ground.addComponent<TrackGround>();

    Object& templates = e.scene().createObject("DriveCars");
    Object& startObject = e.scene().createObject("StartPoint1");
    startObject.transform().setPosition({kDemoStartX, roadHeight(kDemoStartX) + 0.05f, 0});
    auto& start = startObject.addComponent<StartPoint1>();
    for (Object* t : buildDriveCars(e, templates)) start.cars.emplace_back(t);
    return view;
}

AudioSource& buildSounds(Engine& e, GarageKit& k) {
    Object& o = e.scene().createObject("GarageSounds");
    auto& source = o.addComponent<AudioSource>();
    k.ok = AudioClip::load(e, "sounds/correct");
    k.error = AudioClip::load(e, "sounds/error");
    k.buy = AudioClip::load(e, "sounds/purchase");
    k.caution = AudioClip::load(e, "sounds/caution");
    return source;
}

// Home, the demo car's speed, the coin counter with its video and the
// settings button; the counter's text.
Text& buildTopBar(const GarageKit& k, std::shared_ptr<Handle<Object>> settings) {
    Engine& e = *k.e;
    Object& bar = uiObject(e, "TopBar", *k.canvas, {0, 0}, {1920, 1080});
    Object& home =
        shell::addPictureButton(e, "btnHome", bar, {-850, 430}, {150, 150}, "ui/btn_home", nullptr);
    home.getComponent<Button>()->onClick.addCall(*k.tools, "LoadLevel",
                                                 std::string("Main_Selection"));

    Object& meter = uiObject(e, "Speed", bar, {-660, 430}, {170, 170});
    addImage(meter, "drive/speed_meter").raycastTarget = false;
    auto& input = meter.addComponent<CarInput>();
    input.SpeedText = &shell::addText(e, "SpeedText", meter, {0, -52}, {140, 50}, "0", 40);

    Object& coins = uiObject(e, "Coins", bar, {600, 440}, {330, 110});
    addImage(uiObject(e, "CoinIcon", coins, {-110, 0}, {100, 100}), "ui/coin").raycastTarget =
        false;
    Object& plate = uiObject(e, "CoinPlate", coins, {50, 0}, {210, 90});
    shell::addPlate(plate, Color::rgb(43, 45, 66).withAlpha(0.6f));
    Text& counter = shell::addText(e, "CoinsTXT", plate, {0, 0}, {200, 86}, "0", 58);

    Object& video =
        addButton(e, "btnVideo", bar, {370, 440}, {130, 130}, "ui/btn_video", nullptr, "");
    auto& ad = video.addComponent<RewardVideoAdCaller_CB>();
    ad.RewardInteger = 1;  // drive coins
    video.getComponent<Button>()->onClick.addCall(ad, "CallRewardedVideo");

    Handle<MenuTools> tools(k.tools);
    shell::addPictureButton(e, "btnSettings", bar, {850, 440}, {140, 140}, "ui/btn_settings",
                            [tools, settings] {
                                if (tools && *settings) tools->SetTrue(settings->get());
                            });
    return counter;
}

// The first screen: one big glowing play button.
Object& buildMainMenu(const GarageKit& k) {
    Object& menu = garagePanel(k, "MainMenu");
    Object& play =
        addButton(*k.e, "btnPlay", menu, {0, 100}, {380, 380}, "ui/btn_play", nullptr, "");
    play.getComponent<Animator>()->setTrigger("Glow");
    menu.setActive(true);
    return menu;
}

}  // namespace

void addBackButton(const GarageKit& k, Object& panel, Object& target) {
    Handle<MenuTools> tools(k.tools);
    Handle<Object> from(panel), to(target);
    shell::addPictureButton(*k.e, "btnBack", panel, {-850, 250}, {150, 150}, "ui/btn_back",
                            [tools, from, to] {
                                if (!tools) return;
                                tools->SetFalse(from.get());
                                tools->SetTrue(to.get());
                            });
}

void buildGarageScene(Engine& e) {
    ensureSoundManager(e);
    ensureCurtain(e);
    shell::ensureEscapeButtonManager(e);
    ensureAdsManager(e);  // the coin video
    Object& view = buildWorld(e);

    Object& garage = e.scene().createObject("Garage");
    auto& tools = garage.addComponent<MenuTools>();
    tools.startScore = kGarageStartScore;

    GarageKit k;
    k.e = &e;
    k.tools = &tools;
    k.sounds = &buildSounds(e, k);
    // The coin sound of the garage's coin rewards.
    Object& coinAudio = e.scene().createObject("CoinAudio", &k.sounds->object());
    auto& coinSound = coinAudio.addComponent<AudioSource>();
    coinSound.setClip(AudioClip::load(e, "sounds/coin"));
    garage.addComponent<SettingsLoader>().coinAudio = &coinSound;
    auto& purse = garage.addComponent<GarageCoins>();
    purse.coinSound = &coinSound;

    Object& canvas = addWorldCanvas(e, "Canvas", 0);
    canvas.setParent(&view, false);
    canvas.transform().setLocalPosition({0, 0, kCameraDistance});
    k.canvas = &canvas;

    auto settingsSlot = std::make_shared<Handle<Object>>();
    k.coins = &buildTopBar(k, settingsSlot);
    tools.CoinsTXT = k.coins;
    purse.counter = k.coins;
    Object& settings = buildSettings(k);
    *settingsSlot = &settings;
    Object& shop = buildShop(k);
    k.shop = &shop;

    Object& mainMenu = buildMainMenu(k);
    Object& upgrade = buildUpgradeScreen(k);
    const Picker levels = buildLevelPicker(k, upgrade);
    const Picker cars = buildCarPicker(k, *levels.picker);
    Handle<MenuTools> t(tools);
    Handle<Object> from(mainMenu), to(*cars.picker);
    shell::onTap(*mainMenu.find("btnPlay"), [t, from, to] {
        if (!t) return;
        t->SetFalse(from.get());
        t->SetTrue(to.get());
    });
    addBackButton(k, *cars.picker, mainMenu);
    addBackButton(k, *cars.grid, *cars.picker);
    addBackButton(k, *levels.picker, *cars.picker);
    addBackButton(k, *levels.grid, *levels.picker);
    addBackButton(k, upgrade, *levels.picker);

    // Over the menus: the top bar, the settings, the shop, and the loading screen last.
    canvas.find("TopBar")->setAsLastSibling();
    settings.setAsLastSibling();
    shop.setAsLastSibling();
    upgrade.getComponent<Upgrade>()->Loading = &buildLoading(k);
}

void registerGarageScene(Engine& e) {
    e.scenes().registerScene("Main_Menu", buildGarageScene);
}

}  // namespace content::drive
