// The two bays, the lift, the car with the vehicle stager, the test-drive
// scenery, the gas pedal and speed meter, the door and the "well done" panel.
//
// Canvas units are screen pixels of the 1920x1080 design (100 per world unit,
// origin at the centre). The art is drawn for that screen, so pieces are
// placed by their pixel rectangles in the art (origin top left, y down).
#include <algorithm>
#include <memory>
#include <string>

#include "content/cars/CarTable.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/cars/CarModels.h"
#include "content/scenes/wash/WashScene.h"
#include "drive/Bush.h"
#include "drive/Cloud.h"
#include "drive/Destorye_Object.h"
#include "drive/GameplayAbTest.h"
#include "drive/Scale_script.h"
#include "drive/ScrollBackground.h"
#include "drive/Translate.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "wash/Gameplay.h"
#include "wash/MoveVehicle.h"
#include "wash/PedalPress.h"

using namespace engine;

namespace content::wash {

namespace {

// Sorting orders of this file's canvases on the "Default" layer, back to front,
// around the shared ones of WashScene.h.
constexpr int kOrderGarage = kOrderBayBack;       // the second bay
constexpr int kOrderLiftRod = kOrderBayBack + 5;  // in front of the second bay only
constexpr int kOrderSalon = kOrderBayBack + 10;   // the first bay hides the rod
constexpr int kOrderLift = -50;
// Behind both bays: it shows when they go, as the car comes back on the road.
constexpr int kOrderTestDrive = kOrderBayBack - 10;
constexpr int kOrderFloorFront = kOrderBayFront - 1;
constexpr int kOrderDoor = kOrderTools + 20;

// The wheels stand on this world height, in both bays (art y 790).
constexpr float kGroundY = -2.5f;
// The tallest car reaches art y 330, where the first bay's clear area ends.
constexpr float kMaxCarHeight = 4.6f;

// The canvas position of a rectangle given in art pixels.
Vec2 art(float x, float y, float w, float h) {
    return {x + w / 2 - 960, 540 - (y + h / 2)};
}

Object& canvasOn(Engine& e, const std::string& name, int order) {
    Object& o = addWorldCanvas(e, name, order);
    o.getComponent<Canvas>()->sortingLayerName = "Default";
    return o;
}

// A part of a tree that draws at its own order (in front of or behind the rest).
Canvas& drawOnItsOwn(Object& o, int order) {
    auto& c = o.addComponent<Canvas>();
    c.renderMode = CanvasMode::World;
    c.overrideSorting = true;
    c.sortingLayerName = "Default";
    c.sortingOrder = order;
    return c;
}

Image& picture(Engine& e, const std::string& name, Object& parent, const std::string& artName,
               float x, float y, float w, float h) {
    Object& o = uiObject(e, name, parent, art(x, y, w, h), {w, h});
    Image& image = addImage(o, artName);
    image.raycastTarget = false;
    return image;
}

// The part of a picture inside a pixel rectangle, placed where it is in the picture.
Image& cutOut(Engine& e, const std::string& name, Object& parent, const std::string& artName,
              float x, float y, float w, float h) {
    Image& image = picture(e, name, parent, "", x, y, w, h);
    if (auto full = sprite(e, artName); full && full->texture)
        image.sprite = Sprite::create(full->texture, {x, y, w, h});
    return image;
}

// --- the bays ------------------------------------------------------------------

// Second bay: the workshop; its ceiling girder is drawn in front of the car
// as the car comes down (GarargeBarMask), and here behind it for good.
Image& buildGarage(Engine& e) {
    Object& canvas = canvasOn(e, "GarageCanvas", kOrderGarage);
    Image& bg = picture(e, "GarargeBG", canvas, "wash/bay2_bg", 0, 0, 1920, 1080);
    picture(e, "Ceiling", bg.object(), "wash/bay2_bar_mask", 0, 0, 1920, 140);
    return bg;
}

struct Salon {
    Image* bg;
    Object* upperbg;
    Object* lowerbg;
    Object* bar;
};

// First bay, with the lift pit cut open in the floor: the car goes down the
// shaft on the lift. The floor beside the pit is drawn again in front of the
// car, so a wide car sinks into the pit and not through the tiles.
Salon buildSalon(Engine& e) {
    Object& canvas = canvasOn(e, "SalonCanvas", kOrderSalon);
    Image& bg = picture(e, "SalonBG", canvas, "wash/bay1_bg", 0, 0, 1920, 1080);

    const float pitLeft = 470, pitRight = 1450, pitTop = 796;
    Object& pit = uiObject(e, "Pit", bg.object(), art(pitLeft, pitTop, pitRight - pitLeft, 284),
                           {pitRight - pitLeft, 284});
    pit.addComponent<Image>().color = Color::rgb(72, 78, 110);  // the shape of the clip
    pit.addComponent<Mask>();
    Image& upper = picture(e, "upperbg", pit, "wash/upper_bg", 0, pitTop, 1920, 540);
    Image& lower = picture(e, "lowerbg", pit, "wash/lower_bg", 0, 540, 1920, 540);
    // The piston under the lift, standing in its housing at the bottom of the pit.
    Image& piston = picture(e, "bar", pit, "", 930, 838, 60, 60);
    if (auto rod = sprite(e, "wash/lift_bar"); rod && rod->texture)
        piston.sprite = Sprite::create(rod->texture, {0, 0, 60, 60});
    // Pit coordinates are the pit's own: move the pictures from screen to pit space.
    for (Object* o : {&upper.object(), &lower.object(), &piston.object()}) {
        auto* rect = o->getComponent<RectTransform>();
        rect->setAnchoredPosition(rect->anchoredPosition() -
                                  pit.getComponent<RectTransform>()->anchoredPosition());
    }

    Object& floor = uiObject(e, "FloorFront", bg.object(), {0, 0}, {1920, 1080});
    drawOnItsOwn(floor, kOrderFloorFront);
    cutOut(e, "FloorLeft", floor, "wash/bay1_bg", 0, pitTop, pitLeft, 1080 - pitTop);
    cutOut(e, "FloorRight", floor, "wash/bay1_bg", pitRight, pitTop, 1920 - pitRight,
           1080 - pitTop);
    // Under the floor line the pit and the floor in front cover the whole
    // width: the bay's own picture stops there, so nothing is drawn twice.
    bg.type = ImageType::Filled;
    bg.fillMethod = FillMethod::Vertical;
    bg.fillOrigin = 1;  // from the top
    bg.fillAmount = pitTop / 1080;
    return {&bg, &upper.object(), &lower.object(), &piston.object()};
}

struct Lift {
    Object* root;
    Object* plate;
};

// The lift: its plate carries the car at kGroundY. Its rod reaches up to the
// second bay's ceiling, seen only there (the first bay is drawn over it).
Lift buildLift(Engine& e) {
    Object& canvas = canvasOn(e, "LiftCanvas", kOrderLift);
    Object& lift = uiObject(e, "NextLevelPlatform", canvas, {0, -80}, {900, 60});
    // The plate's top (where the wheels stand, 6 px into the art) sits 170 units
    // below the lift's origin, at kGroundY.
    Object& plate = uiObject(e, "platform", lift, {-3.99992f, -170}, {900, 60});
    plate.getComponent<RectTransform>()->setPivot({0.5f, 0.9f});
    addImage(plate, "wash/lift_platform").raycastTarget = false;
    Object& rod = uiObject(e, "bar", lift, {0, -164}, {60, 700});
    auto* rodRect = rod.getComponent<RectTransform>();
    rodRect->setPivot({0.5f, 1});
    rod.transform().setLocalEulerAngles({0, 0, 180});  // the collar end holds the plate
    drawOnItsOwn(rod, kOrderLiftRod);
    addImage(rod, "wash/lift_bar").raycastTarget = false;
    return {&lift, &plate};
}

// --- the car ----------------------------------------------------------------------

struct CarPlace {
    float fit = 1;             // scale of the holder's parent
    float holderY = kGroundY;  // world y of the holder
};

// Where the holder goes and how the car is fitted to the bay, for the car the
// stager will place: its wheels on the lift, its size from the car's bay
// width (the models are all drawn about the same size, so the bay fits them
// to what they are).
CarPlace placeCar(int index, Object* model) {
    CarPlace place;
    const cars::Car* car = cars::findCar(index);
    if (!car || !model) return place;
    auto* rect = model->getComponent<RectTransform>();
    if (!rect) return place;
    const Vec2 size = rect->size();
    // The ground line of the car art is 16 px above its bottom edge; 8 px of margin on top.
    const float perPixel =
        std::min(car->bayWidth / size.x, kMaxCarHeight / std::max(1.f, size.y - 24));
    const float vehicleScale = car->scale;
    const float holderScale = car->holder ? car->holder->scale : 1;
    const float childY = car->holder ? car->holder->childY : 0;
    place.fit = perPixel / (0.01f * holderScale * vehicleScale);
    const float groundInHolder = childY - vehicleScale * (size.y / 2 - 16);
    place.holderY = kGroundY - 0.01f * place.fit * holderScale * groundInHolder;
    return place;
}

// --- the test drive -------------------------------------------------------------------

// Behind the car once it has left the bay: a sky with far hills, clouds, the
// near hills and the road scrolling left, and bushes rushing past in front.
Object& buildTestDrive(Engine& e, float roadTop) {
    Object& bgRoot = canvasOn(e, "TestDriveBG", kOrderTestDrive);
    auto& scroll = bgRoot.addComponent<ScrollBackground>();
    auto sky = sprite(e, "drive/sky");
    scroll.spritesTestDriveBG = {sky, sky, sprite(e, "drive/sky_evening")};

    // Four backdrop tiles, one screen wide each; the second one is on screen.
    for (int i = 0; i < 4; ++i) {
        Object& tile =
            uiObject(e, "BG" + std::to_string(i), bgRoot, {1920.f * float(i - 1), 0}, {1920, 1080});
        addImage(tile, "drive/sky").raycastTarget = false;
        picture(e, "HillsFar", tile, "drive/hills_far", 0, roadTop - 500, 1920, 400);
        scroll.BG[i] = &tile;
    }
    picture(e, "Grass", bgRoot, "ui/white", 0, roadTop + 150, 1920, 1080 - roadTop - 150).color =
        Color::rgb(108, 207, 95);

    const float cloudX[] = {-800, -100, 500, 1100, 1700};
    const float cloudY[] = {150, 300, 90, 260, 170};
    const float cloudScale[] = {1.0f, 0.7f, 1.2f, 0.8f, 0.95f};
    for (int i = 0; i < 5; ++i) {
        Object& cloud = uiObject(e, "Cloud" + std::to_string(i + 1), bgRoot,
                                 {cloudX[i], 540 - cloudY[i]}, {300, 160});
        addImage(cloud, "drive/cloud").raycastTarget = false;
        cloud.transform().setLocalScale({cloudScale[i], cloudScale[i], 1});
        cloud.addComponent<Cloud>();
    }

    // Four strips, one screen wide each, side by side; each jumps ahead when it has left.
    for (int i = 0; i < 4; ++i) {
        Object& strip =
            uiObject(e, "Strip" + std::to_string(i), bgRoot, {1920.f * float(i), 0}, {1920, 1080});
        picture(e, "HillsNear", strip, "drive/hills_near", 0, roadTop - 300, 1920, 300);
        picture(e, "Road", strip, "drive/road_strip", 0, roadTop, 1920, 200);
        scroll.BG[4 + i] = &strip;
    }

    for (int i = 0; i < 6; ++i) {
        // Bottom centre on the grass below the road.
        Object& bush = uiObject(e, "Bush" + std::to_string(i + 1), bgRoot,
                                {-1200.f + 600.f * float(i), -540 + 10}, {220, 140});
        bush.getComponent<RectTransform>()->setPivot({0.5f, 10.f / 140});
        addImage(bush, "drive/bush").raycastTarget = false;
        const float s = i % 2 ? 1.1f : 1.3f;
        bush.transform().setLocalScale({s, s, 1});
        bush.addComponent<Bush>();
    }
    bgRoot.setActive(false);
    return bgRoot;
}

// --- the end ---------------------------------------------------------------------------

std::shared_ptr<AnimatorController> doorController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        // The roller door comes down from the top and bounces once.
        ctl->addState("Close", AnimationClip("close").position("Door", {{0, {0, 1080, 0}},
                                                                        {0.7f, {0, 0, 0}},
                                                                        {0.8f, {0, 30, 0}},
                                                                        {0.9f, {0, 0, 0}}}));
        return ctl;
    }();
    return c;
}

std::shared_ptr<AnimatorController> panelController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        // After the door is down the panel pops up, and stars shoot out of it.
        ctl->addState("Show", AnimationClip("show")
                                  .scale("Panel", {{0, {0, 0, 1}},
                                                   {0.8f, {0, 0, 1}},
                                                   {1.05f, {1.12f, 1.12f, 1}},
                                                   {1.2f, {1, 1, 1}}})
                                  .active("Rockets", {{0, false}, {1.1f, true}}));
        return ctl;
    }();
    return c;
}

Object& buildDoor(Engine& e) {
    Object& canvas = canvasOn(e, "DoorCanvas", kOrderDoor);
    Object& door = uiObject(e, "GarargeDoor", canvas, {0, 0}, {1920, 1080});
    picture(e, "Door", door, "wash/door", 0, 0, 1920, 1080);
    door.addComponent<Animator>().setController(doorController());
    door.setActive(false);
    return door;
}

// Under a canvas: sizes and the shape are in canvas units (the canvas scales
// them), speeds in world units.
void starBurst(ParticleSystem& ps, Engine& e) {
    ps.main.duration = 2;
    ps.main.looping = false;
    ps.main.startDelay = 1;
    ps.main.startLifetime = {1.0f, 1.8f};
    ps.main.startSpeed = {4, 9};
    ps.main.startSize = {35, 80};
    ps.main.startRotation = {0, 360};
    ps.main.startColor = {Color::rgb(255, 214, 64), Color::rgb(255, 255, 200)};
    ps.main.gravityModifier = 0.5f;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = 60}, {.time = 0.6f, .count = 40}};
    ps.shape.type = ParticleShape::Circle;
    ps.shape.radius = 50;
    ps.rendering.sprite = sprite(e, "fx/star_particle");
    ps.sortingLayerName = "UI";
    ps.sortingOrder = 70;
}

// "Well done": three big stars (or coins in the A/B variant), a burst of
// stars and a big pulsing home button that goes back to the car selection.
Object& buildLevelComplete(Engine& e, Object& canvas, Gameplay& gameplay) {
    Object& root = uiObject(e, "levelcomlete", canvas, {0, 0}, {1920, 1080});
    root.addComponent<Animator>().setController(panelController());
    Object& panel = uiObject(e, "Panel", root, {0, 0}, {1000, 700});
    addImage(panel, "ui/panel").raycastTarget = false;

    Object& title = uiObject(e, "Title", panel, {0, 200}, {860, 150});
    auto& text = title.addComponent<Text>("Well done!");
    text.fontSize = 110;
    text.color = Color::rgb(255, 107, 107);
    text.outlineWidth = 6;
    text.outlineColor = Color::rgb(43, 45, 66);
    text.raycastTarget = false;

    auto row = [&](const char* name, const char* artName) -> Object& {
        Object& r = uiObject(e, name, panel, {0, 10}, {900, 220});
        for (int i = 0; i < 3; ++i) {
            const bool middle = i == 1;
            const float size = middle ? 210 : 160;
            Object& item = uiObject(e, std::string(name) + std::to_string(i + 1), r,
                                    {float(i - 1) * 230, middle ? 25.f : 0}, {size, size});
            addImage(item, artName).raycastTarget = false;
            auto& wobble = item.addComponent<Scale_script>();
            wobble.scale_pos = {1.15f, 1.15f};
            wobble.rot_z = middle ? 8 : 0;
        }
        return r;
    };
    auto& ab = panel.addComponent<GameplayAbTest>();
    ab.Default_Data = &row("Stars", "ui/star_full");
    ab.AbTest_Data = &row("Coins", "ui/coin");

    // The pulse sits on a holder: the button's own animator keeps its scale.
    Object& pulse = uiObject(e, "HomePulse", panel, {0, -220}, {200, 200});
    pulse.addComponent<Scale_script>().scale_pos = {1.12f, 1.12f};
    addButton(e, "btnHomeBig", pulse, {0, 0}, {200, 200}, "ui/btn_home", &gameplay,
              "btnHomeClicked");
    shell::addPhotoButton(e, panel, {330, -220});

    Object& burst = uiObject(e, "StarBurst", root, {0, 120}, {10, 10});
    starBurst(burst.addComponent<ParticleSystem>(), e);
    burst.addComponent<Destorye_Object>().DestoryeTime = 5;

    // Little stars that shoot up and away out of the panel.
    Object& rockets = uiObject(e, "Rockets", root, {0, 0}, {1920, 1080});
    for (int i = 0; i < 5; ++i) {
        Object& spark = uiObject(e, "Rocket" + std::to_string(i + 1), rockets,
                                 {-300.f + 150.f * float(i), 40}, {70, 70});
        addImage(spark, "ui/star_full").raycastTarget = false;
        spark.transform().setLocalEulerAngles({0, 0, 40.f - 20.f * float(i)});
        spark.addComponent<Translate>();
        spark.addComponent<Destorye_Object>().DestoryeTime = 1.5f;
    }
    root.setActive(false);
    return root;
}

// --- the controls of the drive ----------------------------------------------------------

struct DriveControls {
    Object* pedal;
    Object* meter;
    Object* needle;
};

DriveControls buildDriveControls(Engine& e, Object& canvas, MoveVehicle& stager) {
    Object& pedal = addButton(e, "btnGasPedal", canvas, {780, -330}, {180, 260}, "drive/gas_pedal",
                              nullptr, "");
    auto& press = pedal.addComponent<PedalPress>();
    press.target = &stager;
    press.onDown = "btnGasPedalPressed";
    press.onUp = "btnGasPedalReleased";

    Object& meter = uiObject(e, "SpeedMeter", canvas, {-760, -300}, {300, 300});
    addImage(meter, "drive/speed_meter").raycastTarget = false;
    // The needle turns about its foot, which sits on the dial's hub (art 150, 170).
    Object& needle = uiObject(e, "Needle", meter, {0, -20}, {20, 130});
    needle.getComponent<RectTransform>()->setPivot({0.5f, 0});
    needle.transform().setLocalEulerAngles({0, 0, 60});
    addImage(needle, "drive/speed_needle").raycastTarget = false;
    return {&pedal, &meter, &needle};
}

}  // namespace

void buildBay(WashSceneParts& p) {
    Engine& e = p.e;
    Image& garage = buildGarage(e);
    Salon salon = buildSalon(e);
    Lift lift = buildLift(e);

    Object& stagerObject = e.scene().createObject("MoveVehicle");
    auto& stager = stagerObject.addComponent<MoveVehicle>();

    // The car: its model waits inactive; the stager copies it over the
    // placeholder "VehicleHolder/CAR". Only the washed car is built, so only
    // its art is in memory.
    Object& carCanvas = canvasOn(e, "VehicleCanvas", kOrderCar);
    Object& models = uiObject(e, "CarModels", carCanvas, {0, 0}, {1920, 1080});
    const int car = p.car;
    std::vector<Object*> built(cars::kCarCount, nullptr);
    if (car >= 0 && car < cars::kCarCount) built[car] = cars::buildCarModel(e, models, car);
    const CarPlace place =
        placeCar(car, car >= 0 && car < int(built.size()) ? built[car] : nullptr);
    Object& fit = uiObject(e, "VehicleFit", carCanvas, {0, place.holderY * 100}, {0, 0});
    fit.transform().setLocalScale({place.fit, place.fit, 1});
    Object& holder = uiObject(e, "VehicleHolder", fit, {0, 0}, {0, 0});
    Object& placeholder = uiObject(e, "CAR", holder, {0, 0}, {800, 360});
    e.scene().createObject("Bubbles", &placeholder);
    e.scene().createObject("Leaves", &placeholder);

    // On the road the holder is 0.5 lower and drawn at 0.8: the road goes under the wheels.
    const float driveGround = (place.holderY - 0.5f) + 0.8f * (kGroundY - place.holderY);
    const float roadTop = 540 - (driveGround + 0.3f) * 100 - 37;
    Object& testDrive = buildTestDrive(e, roadTop);

    Object& front = canvasOn(e, "BayFrontCanvas", kOrderBayFront);
    Image& salonFront = picture(e, "SalonFG", front, "wash/bay1_fg", 0, 0, 1920, 1080);
    Image& barMask = picture(e, "GarargeBarMask", front, "wash/bay2_bar_mask", 0, 0, 1920, 140);

    Object& door = buildDoor(e);
    DriveControls controls = buildDriveControls(e, p.canvas, stager);
    Object& done = buildLevelComplete(e, p.canvas, p.gameplay);

    stager.NextLevelPlatform = lift.root;
    stager.CAR = &placeholder;
    stager.SalonBG = salon.bg;
    stager.SalonFG = &salonFront;
    stager.GarargeBG = &garage;
    stager.GarargeBarMask = &barMask;
    stager.GarargeDoor = &door;
    for (Object* model : built) stager.VEHICLES.emplace_back(model);
    stager.IndicatorArrow = controls.needle;
    stager.TestDriveBG = &testDrive;
    for (int i = 0; i < 11; ++i) stager.buttons[i] = p.buttons[i];
    stager.current_vehicle = &holder;
    stager.bar = salon.bar;
    stager.upperbg = salon.upperbg;
    stager.lowerbg = salon.lowerbg;
    stager.platform = lift.plate;
    stager.levelcomlete = &done;

    p.gameplay.btnGasPedal = controls.pedal;
    p.gameplay.SpeedMeter = controls.meter;
    p.gameplay.TestDriveBG = &testDrive;
}

}  // namespace content::wash
