// How a model is put together (what the stager and the tools may rely on):
// - The root "CarModelK" is a W x H rectangle (art pixels) centred on its
//   parent, inactive, with the car Animator. Its own position and scale are
//   never keyed. Every top-level child is a W x H rectangle at (0, 0) except
//   "WheelK" (at the wheel centre, 2r square) and "psExhaustSmoke".
// - Particle effects draw on the sorting layer of the canvas above the parent,
//   at its order -1 (smoke), +1 (leaves, mud spray) and +2 (sparkles).
// - "MaskWater/Water" is anchored at the body's bottom centre with a pivot and
//   a scale that fit the hose's anchored positions and sizes to this car.
// - Inside "WheelK/AnimationHolder" the tyre radius is 16 units: the flat tyre
//   starts at anchored (0, -4), the tyre pump's step 0.
// - Sparkles play from the start with their emission off; leaf heaps and mud
//   sprays wait stopped (not playing on awake).
#include "content/scenes/cars/CarModels.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "content/scenes/SceneKit.h"
#include "content/scenes/cars/CarLayout.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "tools/Branch.h"

using namespace engine;

namespace content::cars {

namespace {

// Sizes of the pieces in model units (art pixels).
constexpr Vec2 kMudSize{130, 82};
constexpr Vec2 kStainSize{76, 76};
constexpr Vec2 kWaxSize{150, 95};
constexpr Vec2 kBranchSize{150, 70};
constexpr float kTankSize = 50;
constexpr float kBubbleSize = 90;
// wheel.svg is 160 px with a tyre of radius 72: the picture is this much wider than the tyre.
constexpr float kWheelArtRatio = 160.f / 144.f;
// Inside "AnimationHolder" the tyre radius is 16 units, so the tyre pump's
// half-unit steps lift the wheel by 1/32 of its radius each and a flat tyre
// (anchored y -4, as the pump's step 0) sits a quarter radius low.
constexpr float kHolderRadius = 16;
constexpr float kFlatOffset = -4;
// Bounce height while driving and lift of a plane or helicopter, model units.
constexpr float kBounce = 5;
constexpr float kLift = 160;

// A stable pseudo-random number in [0, 1) for the i-th thing of car k, so the
// patches look hand placed without using the game's random source.
float jitter(int car, int i, int salt) {
    uint32_t h = uint32_t(car) * 73856093u ^ uint32_t(i) * 19349663u ^ uint32_t(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffu) / 65536.f;
}

// Light tints that make a borrowed body look like another car.
Color borrowedTint(int car) {
    static const Color tints[] = {{1.f, 0.75f, 0.75f, 1}, {0.75f, 0.9f, 1.f, 1},
                                  {0.8f, 1.f, 0.75f, 1},  {1.f, 0.95f, 0.6f, 1},
                                  {0.9f, 0.75f, 1.f, 1},  {0.7f, 1.f, 0.95f, 1}};
    return tints[car % 6];
}

bool hasFile(const std::string& folder, const char* name) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(folder) / name, ec);
}

// Fits a layout's wheel list to the count the wash expects for this car.
void fitWheels(CarLayout& l, int count) {
    if (int(l.wheels.size()) == count) return;
    if (count == 0) {
        l.wheels.clear();
        return;
    }
    if (l.wheels.empty()) l.wheels = CarLayout::fallback(2).wheels;
    while (int(l.wheels.size()) > count) l.wheels.pop_back();
    while (int(l.wheels.size()) < count) {
        // Another axle just behind the front wheel.
        Vec3 front = l.wheels.back();
        Vec3 rear = l.wheels.front();
        Vec3 mid{rear.x + (front.x - rear.x) * 0.55f, front.y, front.z};
        l.wheels.insert(l.wheels.end() - 1, mid);
    }
}

}  // namespace

CarArt findArt(Engine& e, int car) {
    const std::string folder = CarLayout::folder(car);
    const int wheels = cars::car(car).wheelCount;
    std::string why;
    if (!hasFile(folder, "body.svg") || !hasFile(folder, "paint.svg"))
        why = "no body.svg/paint.svg";
    else if (wheels > 0 && !hasFile(folder, "wheel.svg"))
        why = "no wheel.svg";
    std::optional<CarLayout> layout;
    if (why.empty()) layout = CarLayout::read(folder + "/layout.json", &why);
    if (layout && int(layout->wheels.size()) != wheels) {
        why = "layout.json has " + std::to_string(layout->wheels.size()) +
              " wheels, the car needs " + std::to_string(wheels);
        layout.reset();
    }
    if (layout)
        return {*layout, std::string("art/cars/") + cars::car(car).art, Color::white(), false};

    CarArt art;
    art.borrowed = true;
    art.tint = car == 0 ? Color::white() : borrowedTint(car);
    art.folder = std::string("art/cars/") + cars::car(0).art;
    std::string why0;
    std::optional<CarLayout> zero =
        car == 0 ? std::nullopt : CarLayout::read(CarLayout::folder(0) + "/layout.json", &why0);
    art.layout = zero ? *zero : CarLayout::fallback(2);
    fitWheels(art.layout, wheels);
    e.log().warning("CarModels: car " + std::to_string(car) + " has no usable art (" + why +
                    "), built from car 0's art");
    return art;
}

namespace {

Object& rectObject(Engine& e, const std::string& name, Object& parent, Vec2 pos, Vec2 size) {
    return uiObject(e, name, parent, pos, size);
}

// A child that covers the whole model (so its own position can bounce).
Object& fullObject(Engine& e, const std::string& name, Object& parent, Vec2 size) {
    return rectObject(e, name, parent, {0, 0}, size);
}

Image& picture(Object& o, const std::shared_ptr<Sprite>& s, Color c = Color::white(),
               bool hit = false) {
    auto& image = o.addComponent<Image>(s);
    image.color = c;
    image.raycastTarget = hit;
    return image;
}

Mask& shapeMask(Object& o, const std::shared_ptr<Sprite>& shape) {
    picture(o, shape);
    auto& mask = o.addComponent<Mask>();
    mask.shapeFromImage = true;
    mask.showMaskGraphic = false;
    return mask;
}

// Sorting of the model's particle effects around the canvas that holds it.
struct Sorting {
    std::string layer = "Default";
    int order = 0;
};

// Each effect replays its own seed: the car's effects leave the game's random
// source (which draws the tool set) alone, and a car's leaf heaps look the same
// in every wash.
ParticleSystem& effect(Object& o, const Sorting& s, int orderOffset, uint32_t seed) {
    auto& ps = o.addComponent<ParticleSystem>();
    ps.sortingLayerName = s.layer;
    ps.sortingOrder = s.order + orderOffset;
    ps.autoRandomSeed = false;
    ps.randomSeed = seed;
    return ps;
}

// A still heap of leaves: a burst of leaves over a half disc, each already
// moving outward so that once played they fly off and fall.
void leafHeap(Engine& e, ParticleSystem& ps, int i) {
    static const char* kLeafArt[] = {"fx/leaf", "fx/leaf2", "fx/leaf3"};
    ps.main = {.duration = 1,
               .looping = false,
               .startLifetime = {3.5f, 4.5f},
               .startSpeed = {220, 520},
               .startSize = {24, 36},
               .startRotation = {0, 360},
               .startColor = {Color::white(), Color{1, 0.85f, 0.65f, 1}},
               .gravityModifier = 90,
               .drag = 0.4f,
               .playOnAwake = false,
               .maxParticles = 40};
    ps.emission = {.rateOverTime = 0, .bursts = {{.time = 0, .count = 12}}};
    ps.shape = {.type = ParticleShape::Circle, .radius = 50, .radiusThickness = 1, .arc = 180};
    ps.rotationOverLifetime = {.enabled = true, .angularVelocity = {-240, 240}};
    ps.rendering.sprite = sprite(e, kLeafArt[i % 3]);
}

void sparkle(Engine& e, ParticleSystem& ps) {
    ps.main = {.duration = 1,
               .looping = true,
               .startLifetime = {0.5f, 1.0f},
               .startSpeed = {10, 40},
               .startSize = {30, 70},
               .startRotation = {0, 90},
               .playOnAwake = true,
               .maxParticles = 30};
    // Quiet until the polisher switches the emission on.
    ps.emission = {.enabled = false, .rateOverTime = 7};
    ps.shape = {.type = ParticleShape::Circle, .radius = 55};
    ps.sizeOverLifetime = {.enabled = true, .size = AnimationCurve({{0, 0}, {0.4f, 1}, {1, 0}})};
    ps.rendering = {.sprite = sprite(e, "fx/spark"), .blend = BlendMode::Additive};
}

// Mud flung up and back from a scrubbed wheel.
void dirtSpray(Engine& e, ParticleSystem& ps, float r) {
    ps.main = {.duration = 1,
               .looping = true,
               .startLifetime = {0.5f, 0.9f},
               .startSpeed = {250, 450},
               .startSize = {18, 36},
               .startRotation = {0, 360},
               .gravityModifier = 80,
               .playOnAwake = false,
               .maxParticles = 60};
    ps.emission = {.enabled = false, .rateOverTime = 30};
    ps.shape = {.type = ParticleShape::Circle,
                .radius = r * 0.9f,
                .radiusThickness = 0.2f,
                .arc = 70,
                .rotation = {0, 0, 95}};
    ps.rendering.sprite = sprite(e, "fx/dirt_splat");
}

void exhaustSmoke(Engine& e, ParticleSystem& ps) {
    ps.main = {.duration = 1,
               .looping = true,
               .startLifetime = {0.9f, 1.4f},
               .startSpeed = {60, 110},
               .startSize = {30, 50},
               .startRotation = {0, 360},
               .startColor = Color{1, 1, 1, 0.8f},
               .playOnAwake = true,
               .maxParticles = 30};
    ps.emission = {.rateOverTime = 6};
    ps.shape = {.type = ParticleShape::Circle, .radius = 6, .arc = 40, .rotation = {0, 0, 160}};
    ps.sizeOverLifetime = {.enabled = true, .size = AnimationCurve({{0, 0.6f}, {1, 1.8f}})};
    ps.colorOverLifetime = {.enabled = true, .color = Gradient(Color::white(), Color{1, 1, 1, 0})};
    ps.rendering.sprite = sprite(e, "fx/smoke_puff");
}

// The bubble anchors' machine: armed by "activate", a bubble pops in on
// "show" and bursts on "disable". The anchor's own picture goes off at once
// on "disable" (the brush counts only enabled pictures); the burst is drawn
// by its child "Pop". Hitting a shown bubble again gives it a little wobble.
std::shared_ptr<AnimatorController> bubbleController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addTrigger("activate");
        ctl->addTrigger("show");
        ctl->addTrigger("disable");
        const float s = kBubbleSize;
        auto hidden = [&](const char* name) {
            return AnimationClip(name)
                .curve("", "enabled", AnimationCurve::constant(0))
                .curve("", "sizeDelta.x", AnimationCurve::constant(s))
                .curve("", "sizeDelta.y", AnimationCurve::constant(s))
                .alpha("Pop", {{0, 0}});
        };
        ctl->addState("Idle", hidden("idle"));
        ctl->addState("Ready", hidden("ready"));
        ctl->addState(
            "Show",
            AnimationClip("show")
                .curve("", "enabled", AnimationCurve::constant(1))
                .curve("", "sizeDelta.x", AnimationCurve({{0, 0}, {0.15f, s * 1.2f}, {0.25f, s}}))
                .curve("", "sizeDelta.y", AnimationCurve({{0, 0}, {0.15f, s * 1.2f}, {0.25f, s}}))
                .alpha("Pop", {{0, 0}}));
        ctl->addState("Shown", AnimationClip("shown", true)
                                   .curve("", "enabled", AnimationCurve::constant(1))
                                   .curve("", "sizeDelta.x",
                                          AnimationCurve({{0, s}, {0.6f, s * 1.06f}, {1.2f, s}},
                                                         Interpolation::Smooth))
                                   .curve("", "sizeDelta.y",
                                          AnimationCurve({{0, s}, {0.6f, s * 0.95f}, {1.2f, s}},
                                                         Interpolation::Smooth))
                                   .alpha("Pop", {{0, 0}}));
        ctl->addState(
            "Disable",
            AnimationClip("disable")
                .curve("", "enabled", AnimationCurve::constant(0))
                .curve("", "sizeDelta.x", AnimationCurve::constant(s))
                .curve("", "sizeDelta.y", AnimationCurve::constant(s))
                .alpha("Pop", {{0, 0.9f}, {0.22f, 0}})
                .curve("Pop", "sizeDelta.x", AnimationCurve({{0, s}, {0.22f, s * 1.6f}}))
                .curve("Pop", "sizeDelta.y", AnimationCurve({{0, s}, {0.22f, s * 1.6f}})));
        ctl->addTransition("Idle", "Ready", {.conditions = {Condition::trigger("activate")}});
        ctl->addTransition("Idle", "Show", {.conditions = {Condition::trigger("show")}});
        ctl->addTransition("Ready", "Show", {.conditions = {Condition::trigger("show")}});
        ctl->addTransition("Show", "Disable", {.conditions = {Condition::trigger("disable")}});
        ctl->addTransition("Show", "Shown", {.hasExitTime = true, .exitTime = 1});
        ctl->addTransition("Shown", "Disable", {.conditions = {Condition::trigger("disable")}});
        ctl->addTransition("Shown", "Show",
                           {.conditions = {Condition::trigger("show")}, .offset = 0.5f});
        ctl->addTransition("Disable", "Ready", {.hasExitTime = true, .exitTime = 1});
        return ctl;
    }();
    return c;
}

// What moves on the car: the body and everything lying on it bounce, the
// wheels and propellers spin. Keys children only: the stager moves and
// scales the model root.
struct CarRig {
    std::vector<std::string> bouncing;  // top-level children that ride on the body
    std::vector<std::string> wheels;    // the spinning wheel pictures
    std::string propeller;              // plane: spins edge-on (scale y flips)
    std::string rotor;                  // helicopter: spins edge-on (scale x flips)
};

// A blade seen edge-on flips between +1 and -1 every half period, for the
// whole length of a clip (curves hold their last key).
AnimationCurve spin(float period, float length) {
    std::vector<Keyframe> keys;
    for (float t = 0; t <= length + 1e-4f; t += period * 0.5f)
        keys.push_back({t, keys.size() % 2 ? -1.f : 1.f});
    return AnimationCurve(keys);
}

AnimationClip driveClip(const CarRig& rig, float lift, bool fast) {
    AnimationClip clip(fast ? "driveFast" : "drive", true);
    const float period = fast ? 0.4f : 0.6f;
    for (const auto& w : rig.wheels)
        clip.curve(w, "rotation.z", AnimationCurve({{0, 0}, {period, -360}}));
    for (const auto& b : rig.bouncing)
        clip.curve(b, "position.y",
                   AnimationCurve({{0, lift},
                                   {0.15f, lift + kBounce},
                                   {0.3f, lift},
                                   {0.45f, lift + kBounce * 0.6f},
                                   {0.6f, lift}},
                                  Interpolation::Smooth));
    if (!rig.propeller.empty()) clip.curve(rig.propeller, "scale.y", spin(0.12f, 0.6f));
    if (!rig.rotor.empty()) clip.curve(rig.rotor, "scale.x", spin(0.15f, 0.6f));
    return clip.setLength(0.6f);
}

// Plane and helicopter leave the ground: the whole craft rises and tips.
AnimationClip flyOutClip(const CarRig& rig, bool plane) {
    AnimationClip clip("flyOut", false);
    for (const auto& b : rig.bouncing) {
        clip.curve(b, "position.y",
                   AnimationCurve({{0, 0}, {0.4f, 0}, {2.0f, kLift}}, Interpolation::Smooth));
        if (plane)
            clip.curve(
                b, "rotation.z",
                AnimationCurve({{0, 0}, {0.6f, 0}, {1.3f, 8}, {2.0f, 3}}, Interpolation::Smooth));
    }
    // The blades keep turning after the climb: a clip holds only its last keys.
    if (!rig.propeller.empty()) clip.curve(rig.propeller, "scale.y", spin(0.12f, 2.0f));
    if (!rig.rotor.empty()) clip.curve(rig.rotor, "scale.x", spin(0.15f, 2.1f));
    return clip;
}

// In the air: propeller or rotor spinning, a slow bob at the lifted height.
AnimationClip flyClip(const CarRig& rig, bool plane) {
    AnimationClip clip("fly", true);
    for (const auto& b : rig.bouncing) {
        clip.curve(
            b, "position.y",
            AnimationCurve({{0, kLift}, {0.8f, kLift + 12}, {1.6f, kLift}}, Interpolation::Smooth));
        if (plane) clip.curve(b, "rotation.z", AnimationCurve::constant(3));
    }
    if (!rig.propeller.empty()) clip.curve(rig.propeller, "scale.y", spin(0.12f, 1.68f));
    if (!rig.rotor.empty()) clip.curve(rig.rotor, "scale.x", spin(0.15f, 1.65f));
    return clip.setLength(1.6f);
}

// "bDrive" (and "bDriveOut", a little livelier) roll the car; for the plane
// and the helicopter "bTest" flies and "bFlyOut" lifts off. Exactly one
// state's condition holds at a time, flying first.
std::shared_ptr<AnimatorController> carController(const CarRig& rig, bool flies, bool plane) {
    auto ctl = std::make_shared<AnimatorController>();
    for (const char* b : {"bDrive", "bDriveOut", "bFlyOut", "bTest"}) ctl->addBool(b);
    ctl->addState("Idle");
    ctl->addState("Drive", driveClip(rig, 0, false));
    ctl->addState("DriveOut", driveClip(rig, 0, true));
    if (flies) {
        ctl->addState("FlyOut", flyOutClip(rig, plane));
        ctl->addState("Fly", flyClip(rig, plane));
    } else {
        ctl->addState("FlyOut", driveClip(rig, 0, true));
        ctl->addState("Fly", driveClip(rig, 0, true));
    }
    using C = Condition;
    ctl->addAnyStateTransition("FlyOut", {.conditions = {C::isTrue("bFlyOut")}, .duration = 0.2f});
    ctl->addAnyStateTransition(
        "Fly", {.conditions = {C::isFalse("bFlyOut"), C::isTrue("bTest")}, .duration = 0.3f});
    ctl->addAnyStateTransition(
        "DriveOut",
        {.conditions = {C::isFalse("bFlyOut"), C::isFalse("bTest"), C::isTrue("bDriveOut")},
         .duration = 0.2f});
    ctl->addAnyStateTransition("Drive",
                               {.conditions = {C::isFalse("bFlyOut"), C::isFalse("bTest"),
                                               C::isFalse("bDriveOut"), C::isTrue("bDrive")},
                                .duration = 0.2f});
    ctl->addAnyStateTransition(
        "Idle", {.conditions = {C::isFalse("bFlyOut"), C::isFalse("bTest"), C::isFalse("bDriveOut"),
                                C::isFalse("bDrive")},
                 .duration = 0.3f});
    return ctl;
}

class ModelBuilder {
public:
    ModelBuilder(Engine& e, int car, const CarArt& art, const Sorting& sorting)
        : e_(e), car_(car), facts_(cars::car(car)), art_(art), l_(art.layout), sorting_(sorting) {}

    Object& build(Object& parent) {
        const std::string& f = art_.folder;
        body_ = Sprite::load(e_, f + "/body");
        paint_ = Sprite::load(e_, f + "/paint");

        Object& root = rectObject(e_, "CarModel" + std::to_string(car_), parent, {0, 0}, l_.size);
        root.setActive(false);
        root_ = &root;

        Object& body = fullObject(e_, "Body", root, l_.size);
        picture(body, body_, art_.tint);
        rig_.bouncing.push_back("Body");
        buildMask();
        buildWater();
        buildSparkles();
        buildLeaves();
        buildBranches();
        buildBubbles();
        buildCraft();
        for (int k = 1; k <= int(l_.wheels.size()); ++k) buildWheel(k, l_.wheels[k - 1]);
        if (l_.exhaust) {
            Object& smoke = point("psExhaustSmoke", root, *l_.exhaust, {20, 20});
            exhaustSmoke(e_, effect(smoke, sorting_, -1, seed(0, 0)));
        }
        root.addComponent<Animator>().setController(
            carController(rig_, facts_.flies(), facts_.kind == Kind::Plane));
        return root;
    }

private:
    uint32_t seed(int kind, int i) const { return uint32_t(car_ * 100 + kind * 10 + i + 1); }

    Object& point(const std::string& name, Object& parent, Vec2 pixel, Vec2 size) {
        return rectObject(e_, name, parent, l_.toModel(pixel), size);
    }

    void buildMask() {
        Object& mask = fullObject(e_, "Mask", *root_, l_.size);
        shapeMask(mask, paint_);
        rig_.bouncing.push_back("Mask");

        Object& dirt = fullObject(e_, "Dirt", mask, l_.size);
        auto mud = sprite(e_, "fx/mud_patch");
        for (int i = 0; i < 5; ++i) {
            Object& o = point("Dirt" + std::to_string(i + 1), dirt, l_.dirt[i],
                              kMudSize * (0.9f + 0.25f * jitter(car_, i, 1)));
            o.transform().setLocalEulerAngles({0, 0, -25 + 50 * jitter(car_, i, 2)});
            picture(o, mud, Color::white(), true);
        }
        Object& stains = fullObject(e_, "Stains", mask, l_.size);
        auto stain = sprite(e_, "fx/stain");
        for (int i = 0; i < 5; ++i) {
            Object& o = point("stain" + std::to_string(i + 1), stains, l_.stains[i],
                              kStainSize * (0.85f + 0.3f * jitter(car_, i, 3)));
            o.transform().setLocalEulerAngles({0, 0, 360 * jitter(car_, i, 4)});
            picture(o, stain, Color::white(), true);
        }
        Object& wax = fullObject(e_, "Wax", mask, l_.size);
        auto smear = sprite(e_, "fx/wax_patch");
        for (int i = 0; i < 5; ++i) {
            Object& o = point("Wax" + std::to_string(i + 1), wax, l_.wax[i], kWaxSize);
            o.transform().setLocalEulerAngles({0, 0, -15 + 30 * jitter(car_, i, 5)});
            // Invisible until the wax cloth rubs it on.
            picture(o, smear, Color{1, 1, 1, 0}, true);
        }
        Object& tank = point("FuelTank", mask, l_.fuelTank, {kTankSize, kTankSize});
        picture(tank, sprite(e_, "tools/fuel_tank_flap"));
    }

    void buildWater() {
        Object& maskWater = fullObject(e_, "MaskWater", *root_, l_.size);
        shapeMask(maskWater, paint_);
        rig_.bouncing.push_back("MaskWater");
        // The hose grows the sheet by setting its anchored position and size:
        // (0, 350 - a) and (600, 180 + 3.2 p) for most cars, (0, 900 - a) and
        // (1500, 700 + 3.2 p) for the large ones, p going 0 to 100 and
        // a = 0.8 p. Anchored at the body's bottom, with a pivot and a scale
        // chosen so the sheet starts over the roof and covers the whole body at
        // p = 100, whatever the car's size.
        const bool large = facts_.large;
        const float w100 = large ? 1500.f : 600.f;
        const float y100 = large ? 820.f : 270.f, h100 = large ? 1020.f : 500.f;
        const float sx = (l_.size.x + 40) / w100, sy = (l_.size.y + 20) / h100;
        // The anchored position is not scaled by the sheet's own scale, its
        // height is: the bottom at p = 100 lands 10 units under the body.
        const float pivotY = (y100 + 10) / (h100 * sy);
        Object& water = e_.scene().createObject("Water", &maskWater);
        auto& rect = water.addComponent<RectTransform>();
        rect.setAnchors({0.5f, 0}, {0.5f, 0});
        rect.setPivot({0.5f, pivotY});
        rect.setSizeDelta({w100, large ? 700.f : 180.f});
        rect.setAnchoredPosition({0, large ? 900.f : 350.f});
        water.transform().setLocalScale({sx, sy, 1});
        picture(water, sprite(e_, "fx/water_sheet"), Color{1, 1, 1, 0});
    }

    void buildSparkles() {
        Object& sparkles = fullObject(e_, "Sparkles", *root_, l_.size);
        rig_.bouncing.push_back("Sparkles");
        for (int i = 0; i < 5; ++i) {
            Object& sp = point("sp" + std::to_string(i + 1), sparkles, l_.wax[i], {100, 100});
            sparkle(e_, effect(sp, sorting_, 2, seed(1, i)));
        }
    }

    void buildLeaves() {
        Object& leaves = fullObject(e_, "Leaves", *root_, l_.size);
        rig_.bouncing.push_back("Leaves");
        for (int i = 0; i < 5; ++i) {
            Object& heap = point("Leaves" + std::to_string(i + 1), leaves, l_.leaves[i], {130, 60});
            // A flat heap: the half disc of leaves squashed to a mound.
            heap.transform().setLocalScale({1, 0.45f, 1});
            leafHeap(e_, effect(heap, sorting_, 1, seed(2, i)), i);
        }
    }

    void buildBranches() {
        Object& branches = fullObject(e_, "Branches", *root_, l_.size);
        rig_.bouncing.push_back("Branches");
        auto art = sprite(e_, "fx/branch");
        for (int i = 0; i < 5; ++i) {
            const Vec3 b = l_.branches[i];
            Object& o = point("branch" + std::to_string(i + 1), branches, {b.x, b.y}, kBranchSize);
            o.transform().setLocalEulerAngles({0, 0, b.z});
            picture(o, art);
            auto& hit = o.addComponent<BoxCollider>();
            hit.setSize(kBranchSize * 0.8f);
            hit.setIsTrigger(true);
            o.addComponent<Branch>();  // jumps off and falls once the shears cut it
        }
    }

    void buildBubbles() {
        Object& bubbles = fullObject(e_, "Bubbles", *root_, l_.size);
        rig_.bouncing.push_back("Bubbles");
        auto art = sprite(e_, "fx/bubble");
        const Rect a = l_.bubbleArea;
        constexpr int kCols = 5, kRows = 4;
        for (int i = 0; i < kCols * kRows; ++i) {
            const int col = i % kCols, row = i / kCols;
            // Cell centres, nudged a little so the foam does not look gridded.
            const float cx =
                a.x + a.w * (col + 0.5f) / kCols + (jitter(car_, i, 6) - 0.5f) * a.w / kCols * 0.4f;
            const float cy =
                a.y + a.h * (row + 0.5f) / kRows + (jitter(car_, i, 7) - 0.5f) * a.h / kRows * 0.4f;
            Object& bp = point("BP", bubbles, {cx, cy}, {kBubbleSize, kBubbleSize});
            bp.setTag("ANCHOR");
            picture(bp, art).setEnabled(false);
            Object& pop = rectObject(e_, "Pop", bp, {0, 0}, {kBubbleSize, kBubbleSize});
            picture(pop, art, Color{1, 1, 1, 0});
            bp.addComponent<Animator>().setController(bubbleController());
            auto& hit = bp.addComponent<CircleCollider>();
            hit.setRadius(55);
            hit.setIsTrigger(true);
        }
    }

    // The plane's propeller and the helicopter's rotor, each in a container
    // the size of the body so it tips and rises with the craft.
    void buildCraft() {
        if (facts_.kind == Kind::Plane) {
            const Vec3 p = l_.propeller.value_or(Vec3{l_.size.x - 14, l_.size.y * 0.45f, 70});
            Object& holder = fullObject(e_, "Propeller", *root_, l_.size);
            Object& blade = point("Blade", holder, {p.x, p.y}, {26, 2 * p.z});
            picture(blade, sprite(e_, "cars/propeller"));
            rig_.bouncing.push_back("Propeller");
            rig_.propeller = "Propeller/Blade";
        } else if (facts_.kind == Kind::Helicopter) {
            const Vec3 r = l_.rotor.value_or(Vec3{l_.size.x * 0.5f, 24, l_.size.x * 0.45f});
            Object& holder = fullObject(e_, "Rotor", *root_, l_.size);
            Object& blade = point("Blade", holder, {r.x, r.y}, {2 * r.z, 22});
            picture(blade, sprite(e_, "cars/rotor"));
            rig_.bouncing.push_back("Rotor");
            rig_.rotor = "Rotor/Blade";
        }
    }

    void buildWheel(int k, Vec3 w) {
        const std::string f = art_.folder;
        auto wheelArt = Sprite::load(e_, f + "/wheel");
        auto flatArt = Sprite::load(e_, f + "/wheel_flat");
        const float r = w.z;
        const std::string name = "Wheel" + std::to_string(k);
        Object& wheel = point(name, *root_, {w.x, w.y}, {2 * r, 2 * r});

        Object& spray = rectObject(e_, "psDirt", wheel, {0, 0}, {2 * r, 2 * r});
        dirtSpray(e_, effect(spray, sorting_, 1, seed(3, k)), r);

        // The valve stem sits on the rim, up and toward the back.
        Object& valve = rectObject(e_, "Valwe", wheel, {-0.3f * r, 0.35f * r}, {12, 12});
        (void)valve;

        const float art = 2 * kHolderRadius * kWheelArtRatio;
        Object& holder = rectObject(e_, "AnimationHolder", wheel, {0, 0},
                                    {2 * kHolderRadius, 2 * kHolderRadius});
        holder.transform().setLocalScale({r / kHolderRadius, r / kHolderRadius, 1});
        // Behind the wheel: the squashed tyre shows where the sunken wheel leaves room.
        Object& flat = rectObject(e_, "FlatTire", holder, {0, 0}, {art, art});
        picture(flat, flatArt, art_.tint);
        Object& mask = rectObject(e_, "Mask", holder, {0, 0}, {art, art});
        shapeMask(mask, wheelArt);
        Object& pic = rectObject(e_, "Wheel", mask, {0, kFlatOffset}, {art, art});
        picture(pic, wheelArt, art_.tint);
        Object& mud = rectObject(e_, "WheelDirt0" + std::to_string(k), pic, {0, 0}, {art, art});
        picture(mud, sprite(e_, "cars/wheel_mud"), Color::white(), true);
        rig_.wheels.push_back(name + "/AnimationHolder/Mask/Wheel");
    }

    Engine& e_;
    int car_;
    const Car& facts_;  // its row of the car table
    const CarArt& art_;
    const CarLayout& l_;
    Sorting sorting_;
    Object* root_ = nullptr;
    std::shared_ptr<Sprite> body_, paint_;
    CarRig rig_;
};

}  // namespace

namespace {
Sorting sortingAbove(Object& parent) {
    Sorting sorting;
    if (auto* canvas = parent.getComponentInParent<Canvas>()) {
        sorting.layer = canvas->rootCanvas()->sortingLayerName;
        sorting.order = canvas->rootCanvas()->sortingOrder;
    }
    return sorting;
}
}  // namespace

Object* buildCarModel(Engine& e, Object& parent, int car) {
    if (car < 0 || car >= kCarCount) return nullptr;
    const CarArt art = findArt(e, car);
    return &ModelBuilder(e, car, art, sortingAbove(parent)).build(parent);
}

std::vector<Object*> buildCarModels(Engine& e, Object& parent) {
    std::vector<Object*> models;
    models.reserve(kCarCount);
    for (int car = 0; car < kCarCount; ++car) models.push_back(buildCarModel(e, parent, car));
    return models;
}

}  // namespace content::cars
