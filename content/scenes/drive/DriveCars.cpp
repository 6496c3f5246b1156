// How a drive template is put together (what the run and the tests rely on):
// - The root "DriveCarK" stands on the ground line (the bottoms of its
//   wheels) and waits inactive; the start point copies it and wakes the copy.
// - Its first child "CarBody" (tag "Car") is the chassis: Rigidbody, a
//   convex collider, CarController, EulerGet, the engine's AudioSource and
//   the wheel joints, rear wheel first and driven. Its origin sits in the
//   middle of the car just above the axles, inside the chassis and between
//   the wheels, so the ground probe starts inside the car and sees only what
//   lies under it, and measures the height of the axles over the ground.
// - "CarBody/CoinTrigger" (tag "CoinTrigger") covers the whole car.
// - "Wheel1".. are siblings of the body, each a Rigidbody with a circle.
#include "content/scenes/drive/DriveCars.h"

#include <algorithm>
#include <string>

#include "content/scenes/SceneKit.h"
#include "drive/CarController.h"
#include "drive/EulerGet.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelJoint.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace content::drive {

DriveCarFacts driveCarFacts(Engine& e, int car) {
    DriveCarFacts f{cars::car(car).kind, cars::findArt(e, car)};
    if (f.art.borrowed && f.kind != cars::Kind::Car) {
        // A craft without its own art drives as car 0 would, keeping the tint.
        const Color tint = f.art.tint;
        f.art = cars::findArt(e, 0);
        f.art.tint = tint;
        f.kind = cars::car(0).kind;
    }
    return f;
}

namespace {

constexpr float kPpu = kCarPixelsPerUnit;
constexpr float kBodyMass = 10;  // kg
constexpr float kWheelMass = 1;
constexpr float kMotorTorque = 60;  // newton-metres on the driven wheel
constexpr float kTyreFriction = 1.2f;
constexpr JointSuspension kSuspension{.dampingRatio = 0.7f, .frequency = 5, .angle = 90};
// A wheel picture is 160 px across for a tyre of radius 72.
constexpr float kWheelArtRatio = 160.f / 144.f;

// What the car stands on: its own wheels, or the wheeled undercarriage a
// craft rides, drawn under its body. Body pixels, y down.
struct Undercarriage {
    std::string art;           // empty: none
    Vec2 topLeft{};            // where its picture's top-left corner goes
    std::vector<Vec3> wheels;  // x, y, radius, rear first
    std::string wheelArt;
};

Undercarriage undercarriage(const DriveCarFacts& f) {
    switch (f.kind) {
        case cars::Kind::Boat:
            return {"drive/boat_trailer",
                    {0, 360},
                    {{230, 470, 50}, {610, 470, 50}},
                    "art/drive/craft_wheel"};
        case cars::Kind::Plane:
            return {"drive/plane_gear",
                    {0, 360},
                    {{330, 450, 44}, {700, 450, 44}},
                    "art/drive/craft_wheel"};
        case cars::Kind::Helicopter:
            return {"drive/heli_dolly",
                    {0, 385},
                    {{500, 475, 44}, {780, 475, 44}},
                    "art/drive/craft_wheel"};
        case cars::Kind::Car:
            break;
    }
    return {"", {}, f.art.layout.wheels, f.art.folder + "/wheel"};
}

ParticleSystem& dust(Engine& e, Object& o) {
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main = {.duration = 1,
               .looping = true,
               .startLifetime = {0.5f, 0.9f},
               .startSpeed = {1.8f, 3.9f},
               .startSize = {0.4f, 0.75f},
               .startRotation = {0, 360},
               .startColor = {Color::rgb(214, 170, 120), Color::rgb(190, 140, 90)},
               .gravityModifier = 0.15f,
               .simulationSpace = SimulationSpace::World,
               .maxParticles = 40};
    ps.emission = {.enabled = false, .rateOverTime = 28};
    ps.shape = {.type = ParticleShape::Circle, .radius = 0.15f, .arc = 60, .rotation = {0, 0, 110}};
    ps.sizeOverLifetime = {.enabled = true, .size = AnimationCurve({{0, 0.6f}, {1, 1.6f}})};
    ps.colorOverLifetime = {.enabled = true, .color = Gradient(Color::white(), Color{1, 1, 1, 0})};
    ps.rendering.sprite = sprite(e, "fx/smoke_puff");
    ps.sortingOrder = kOrderCar - 2;
    return ps;
}

ParticleSystem& exhaust(Engine& e, Object& o) {
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main = {.duration = 1,
               .looping = true,
               .startLifetime = {0.7f, 1.1f},
               .startSpeed = {0.9f, 1.8f},
               .startSize = {0.27f, 0.45f},
               .startRotation = {0, 360},
               .startColor = Color{1, 1, 1, 0.85f},
               .simulationSpace = SimulationSpace::World,
               .maxParticles = 30};
    ps.emission = {.enabled = false, .rateOverTime = 14};
    ps.shape = {.type = ParticleShape::Circle, .radius = 0.04f, .arc = 40, .rotation = {0, 0, 160}};
    ps.sizeOverLifetime = {.enabled = true, .size = AnimationCurve({{0, 0.6f}, {1, 2.2f}})};
    ps.colorOverLifetime = {.enabled = true, .color = Gradient(Color::white(), Color{1, 1, 1, 0})};
    ps.rendering.sprite = sprite(e, "fx/smoke_puff");
    ps.sortingOrder = kOrderCar - 1;
    return ps;
}

// A propeller or rotor seen edge-on spins by flipping its width or height
// (the hub's scale; the blade below it keeps its size).
std::shared_ptr<AnimatorController> spinner(bool acrossX) {
    auto ctl = std::make_shared<AnimatorController>();
    const Vec3 flat = acrossX ? Vec3{-1, 1, 1} : Vec3{1, -1, 1};
    ctl->addState("Spin", AnimationClip("spin", true)
                              .scale("", {{0, {1, 1, 1}}, {0.06f, flat}, {0.12f, {1, 1, 1}}})
                              .setLength(0.12f));
    return ctl;
}

class TemplateBuilder {
public:
    TemplateBuilder(Engine& e, int car) : e_(e), car_(car), f_(driveCarFacts(e, car)) {
        const cars::CarLayout& l = f_.art.layout;
        size_ = l.size;
        under_ = undercarriage(f_);
        for (const Vec3& w : under_.wheels) ground_ = std::max(ground_, w.y + w.z);
        if (under_.wheels.empty()) ground_ = size_.y - 16;
        origin_ = {size_.x * 0.5f, axleY() - 12};
    }

    Object& build(Object& parent) {
        Object& root = e_.scene().createObject("DriveCar" + std::to_string(car_), &parent);
        root.setActive(false);
        Object& bodyObject = e_.scene().createObject("CarBody", &root);
        bodyObject.setTag("Car");
        // The root is on the ground line.
        bodyObject.transform().setLocalPosition({0, (ground_ - origin_.y) / kPpu, 0});
        body_ = &bodyObject;

        auto& rb = bodyObject.addComponent<Rigidbody>();
        rb.setMass(kBodyMass);
        bodyObject.addComponent<PolygonCollider>().setPoints(chassis());
        auto& car = bodyObject.addComponent<CarController>();
        bodyObject.addComponent<EulerGet>();
        auto& engineSound = bodyObject.addComponent<AudioSource>();
        engineSound.setClip(AudioClip::load(e_, "sounds/drive_engine"));
        engineSound.setLoop(true);
        engineSound.playOnAwake = true;

        picture(bodyObject);
        pickupTrigger(bodyObject);
        craftParts(bodyObject);

        const Vec3 rear =
            under_.wheels.empty() ? Vec3{size_.x * 0.3f, ground_ - 40, 40} : under_.wheels.front();
        Object& com = e_.scene().createObject("CenterOfMass", &bodyObject);
        com.transform().setLocalPosition(toBody({wheelMiddle(), axleY() - 20}));
        Object& dustAt = e_.scene().createObject("ParticlePosition", &bodyObject);
        dustAt.transform().setLocalPosition(
            toBody({rear.x - rear.z * 0.6f, rear.y + rear.z * 0.8f}));
        Object& dustObject = e_.scene().createObject("Dust", &bodyObject);
        dustObject.transform().setLocalPosition(dustAt.transform().localPosition());
        Object& smokeObject = e_.scene().createObject("Smoke", &bodyObject);
        smokeObject.transform().setLocalPosition(
            toBody(f_.art.layout.exhaust.value_or(Vec2{20, axleY()})));

        car.centerOfMass = &com;
        car.isMobile = true;  // the pedals drive it; the keys' axis still works
        car.wheelParticle = &dust(e_, dustObject);
        car.particlePosition = &dustAt;
        car.useSmoke = true;
        car.smoke = &exhaust(e_, smokeObject);

        for (size_t i = 0; i < under_.wheels.size(); ++i) {
            WheelJoint& joint = wheel(root, int(i) + 1, under_.wheels[i]);
            if (i == 0) {
                joint.setMotor({.motorSpeed = 0, .maxMotorTorque = kMotorTorque});
                car.motorWheel = &joint;
            }
        }
        return root;
    }

private:
    // Body pixels (y down) to the body's local units (y up).
    Vec3 toBody(Vec2 px) const { return {(px.x - origin_.x) / kPpu, (origin_.y - px.y) / kPpu, 0}; }
    float axleY() const {
        float sum = 0;
        for (const Vec3& w : under_.wheels) sum += w.y;
        return under_.wheels.empty() ? ground_ - 40 : sum / float(under_.wheels.size());
    }
    float wheelMiddle() const {
        if (under_.wheels.empty()) return size_.x * 0.5f;
        return (under_.wheels.front().x + under_.wheels.back().x) * 0.5f;
    }

    // A convex outline from the axles up to a narrower roof.
    std::vector<Vec2> chassis() const {
        const float w = size_.x, h = size_.y, bottom = axleY();
        const float mid = std::min(0.6f * h, bottom - 10), top = 0.18f * h;
        const Vec2 px[] = {{14, bottom},     {w - 14, bottom}, {w - 8, mid},
                           {0.78f * w, top}, {0.25f * w, top}, {8, mid}};
        std::vector<Vec2> out;
        for (Vec2 p : px) out.push_back(toBody(p).xy());
        return out;
    }

    void picture(Object& bodyObject) {
        Object& pic = e_.scene().createObject("Picture", &bodyObject);
        pic.transform().setLocalPosition(toBody(size_ * 0.5f));
        auto& r = pic.addComponent<SpriteRenderer>(
            Sprite::load(e_, f_.art.folder + "/body", {.pixelsPerUnit = kPpu}));
        r.color = f_.art.tint;
        r.sortingOrder = kOrderCar;
    }

    void pickupTrigger(Object& bodyObject) {
        Object& trigger = e_.scene().createObject("CoinTrigger", &bodyObject);
        trigger.setTag("CoinTrigger");
        auto& box = trigger.addComponent<BoxCollider>();
        const float bottom = std::max(size_.y - 8, ground_);
        box.setSize({(size_.x - 16) / kPpu, (bottom - 8) / kPpu});
        box.setOffset(toBody({size_.x * 0.5f, (bottom + 8) * 0.5f}).xy());
        box.setIsTrigger(true);
    }

    // The undercarriage under a craft, and the plane's and helicopter's blades.
    void craftParts(Object& bodyObject) {
        if (!under_.art.empty()) {
            Object& o = e_.scene().createObject("Undercarriage", &bodyObject);
            auto s =
                Sprite::load(e_, "art/" + under_.art, {.pivot = {0, 1}, .pixelsPerUnit = kPpu});
            o.transform().setLocalPosition(toBody(under_.topLeft));
            o.addComponent<SpriteRenderer>(s).sortingOrder = kOrderCar - 1;
        }
        const cars::CarLayout& l = f_.art.layout;
        if (f_.kind == cars::Kind::Plane && l.propeller) blades(bodyObject, *l.propeller, false);
        if (f_.kind == cars::Kind::Helicopter && l.rotor) blades(bodyObject, *l.rotor, true);
    }

    void blades(Object& bodyObject, Vec3 at, bool rotor) {
        Object& hub = e_.scene().createObject(rotor ? "Rotor" : "Propeller", &bodyObject);
        hub.transform().setLocalPosition(toBody({at.x, at.y}));
        Object& blade = e_.scene().createObject("Blade", &hub);
        auto& r =
            addSprite(blade, rotor ? "cars/rotor" : "cars/propeller", "Default", kOrderCar + 1);
        const Vec2 art = r.sprite->size();  // at 100 pixels a unit
        const Vec2 want =
            rotor ? Vec2{2 * at.z / kPpu, 22 / kPpu} : Vec2{26 / kPpu, 2 * at.z / kPpu};
        blade.transform().setLocalScale({want.x / art.x, want.y / art.y, 1});
        // The blade's own scale carries its size; the hub's flips it.
        hub.addComponent<Animator>().setController(spinner(rotor));
    }

    WheelJoint& wheel(Object& root, int k, Vec3 w) {
        Object& o = e_.scene().createObject("Wheel" + std::to_string(k), &root);
        const Vec3 centre = body_->transform().localPosition() + toBody({w.x, w.y});
        o.transform().setLocalPosition(centre);
        o.addComponent<Rigidbody>().setMass(kWheelMass);
        auto& circle = o.addComponent<CircleCollider>();
        circle.setRadius(w.z / kPpu);
        circle.setFriction(kTyreFriction);
        // The picture's tyre (radius 72 of 160 px) becomes the wheel's radius;
        // it is scaled on a child, since a scale would grow the collider too.
        Object& pic = e_.scene().createObject("Picture", &o);
        auto& r = pic.addComponent<SpriteRenderer>(
            Sprite::load(e_, under_.wheelArt, {.pixelsPerUnit = kPpu}));
        r.sortingOrder = kOrderCar + 1;
        if (under_.art.empty()) r.color = f_.art.tint;
        const float s = 2 * w.z * kWheelArtRatio / r.sprite->rect.w;
        pic.transform().setLocalScale({s, s, 1});

        auto& joint = body_->addComponent<WheelJoint>();
        joint.setAnchor(toBody({w.x, w.y}).xy());
        joint.setConnectedBody(o.getComponent<Rigidbody>());
        joint.setSuspension(kSuspension);
        return joint;
    }

    Engine& e_;
    int car_;
    DriveCarFacts f_;
    Vec2 size_{};
    Vec2 origin_{};  // the body's origin in body pixels
    Undercarriage under_;
    float ground_ = 0;
    Object* body_ = nullptr;
};

}  // namespace

std::vector<Object*> buildDriveCars(Engine& e, Object& parent) {
    std::vector<Object*> templates;
    templates.reserve(cars::kCarCount);
    for (int car = 0; car < cars::kCarCount; ++car)
        templates.push_back(&TemplateBuilder(e, car).build(parent));
    return templates;
}

}  // namespace content::drive
