// The first cleaning tools: the sponge and the wheel brush (dragged), the
// hose nozzle and the water gun, each on its rope of physics segments, and
// the rotating brush that sweeps the bubbles away.
#include <memory>
#include <string>

#include "content/cars/CarTable.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/wash/WashScene.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/BoxHitArea.h"
#include "tools/LimitRotation.h"
#include "tools/SegmentDistanceScale.h"
#include "tools/Sponge.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"
#include "tools/WheelBrush.h"

using namespace engine;

namespace content::wash {

namespace {

// Ropes collide with nothing (not even the bubble anchors on the car): they
// only hang and follow.
constexpr int kRopeLayer = 8;

// A picture whose origin is the art's working point (pixels from the top left).
SpriteRenderer& picture(Object& o, const std::string& art, Vec2 pivotPx, Vec2 sizePx, int order,
                        const char* tag = nullptr) {
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = Sprite::load(o.engine(), "art/" + art,
                            {.pivot = {pivotPx.x / sizePx.x, 1 - pivotPx.y / sizePx.y}});
    r.sortingLayerName = "Default";
    r.sortingOrder = order;
    if (tag) o.setTag(tag);
    return r;
}

Object& child(Engine& e, const char* name, Object& parent, Vec3 local, float scale = 1,
              float angle = 0) {
    Object& o = e.scene().createObject(name, &parent);
    o.transform().setLocalPosition(local);
    o.transform().setLocalScale({scale, scale, 1});
    o.transform().setLocalEulerAngles({0, 0, angle});
    return o;
}

std::shared_ptr<AnimatorController> cleanController(const char* param, AnimationClip idle,
                                                    AnimationClip working) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addBool(param);
    ctl->addState("Idle", idle);
    ctl->addState("Clean", working);
    ctl->addTransition("Idle", "Clean", {.conditions = {Condition::isTrue(param)}});
    ctl->addTransition("Clean", "Idle", {.conditions = {Condition::isFalse(param)}});
    return ctl;
}

// Water drops that fade as they fly, drawn over the tools.
void fadingDrops(ParticleSystem& ps, Engine& e) {
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient(Color::white(), Color{1, 1, 1, 0});
    ps.rendering.sprite = sprite(e, "fx/water_drop");
    ps.sortingLayerName = "Default";
    ps.sortingOrder = kOrderTools + 2;
}

// A jet that reaches about `reach` world units from its mouth.
void water(ParticleSystem& ps, Engine& e, float speed, float angle, float reach) {
    ps.main.duration = 1;
    ps.main.looping = true;
    ps.main.startLifetime = {0.85f * reach / speed, 1.1f * reach / speed};
    ps.main.startSpeed = {speed * 0.8f, speed * 1.2f};
    ps.main.startSize = {0.16f, 0.32f};
    ps.main.startColor = {Color::rgb(170, 225, 255, 230), Color::rgb(90, 180, 250, 230)};
    ps.main.gravityModifier = 0.3f;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 180;
    ps.shape.type = ParticleShape::Cone;
    ps.shape.angle = angle;
    ps.shape.radius = 0.06f;
    ps.shape.rotation = {0, -90, 0};  // the cone's axis to local -x: the tools spray to their left
    fadingDrops(ps, e);
}

// Where a jet lands: drops bounce off the car all round.
void splashOf(ParticleSystem& ps, Engine& e) {
    ps.main.duration = 1;
    ps.main.looping = true;
    ps.main.startLifetime = {0.18f, 0.35f};
    ps.main.startSpeed = {1.2f, 2.6f};
    ps.main.startSize = {0.1f, 0.22f};
    ps.main.startColor = {Color::rgb(200, 240, 255, 240), Color::rgb(120, 200, 255, 240)};
    ps.main.gravityModifier = 1;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 90;
    ps.shape.type = ParticleShape::Circle;
    ps.shape.radius = 0.08f;
    ps.shape.randomDirection = true;
    fadingDrops(ps, e);
}

// --- sponge and wheel brush ---------------------------------------------------------

void buildSponge(Engine& e, Object& tools) {
    Object& sponge = e.scene().createObject("Sponge", &tools);
    Object& pic = child(e, "Picture", sponge, {0, 0, 0}, 0.6f);
    picture(pic, "tools/sponge", {120, 84}, {240, 160}, kOrderTools);
    // Foam crumbs falling off while the sponge rubs.
    Object& foam = child(e, "Foam", sponge, {0, -0.35f, 0});
    auto& ps = foam.addComponent<ParticleSystem>();
    ps.main.startLifetime = {0.5f, 0.9f};
    ps.main.startSpeed = {0.3f, 1.0f};
    ps.main.startSize = {0.12f, 0.3f};
    ps.main.gravityModifier = 0.15f;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 14;
    ps.shape.type = ParticleShape::Circle;
    ps.shape.radius = 0.5f;
    ps.shape.randomDirection = true;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient(Color::white(), Color{1, 1, 1, 0});
    ps.rendering.sprite = sprite(e, "fx/bubble");
    ps.sortingOrder = kOrderTools + 1;
    foam.setActive(false);

    // The hit area sits on the picture so presses find the tool in front of the car.
    auto& hit = pic.addComponent<BoxHitArea>();
    hit.size = {2.4f, 1.6f};
    hit.offset = {0, 0.04f};
    static auto ctl = cleanController(
        "clean",
        AnimationClip("idle").scale("Picture", {{0, {0.6f, 0.6f, 1}}}).active("Foam", {{0, false}}),
        AnimationClip("rub", true)
            .scale("Picture",
                   {{0, {0.6f, 0.6f, 1}}, {0.15f, {0.66f, 0.54f, 1}}, {0.3f, {0.6f, 0.6f, 1}}})
            .active("Foam", {{0, true}}));
    sponge.addComponent<Animator>().setController(ctl);
    sponge.addComponent<Sponge>();
}

void buildWheelBrush(Engine& e, Object& tools) {
    Object& brush = e.scene().createObject("WheelBrush", &tools);
    Object& pic = child(e, "Picture", brush, {0, 0, 0}, 0.6f);
    picture(pic, "tools/wheel_brush", {129, 170}, {260, 200}, kOrderTools);
    // The bristles sit at the origin; the handle rises above them.
    auto& hit = pic.addComponent<BoxHitArea>();
    hit.size = {2.6f, 2.0f};
    hit.offset = {0.01f, 0.7f};
    static auto ctl = cleanController(
        "clean",
        AnimationClip("idle")
            .position("Picture", {{0, {0, 0, 0}}})
            .rotation("Picture", {{0, {0, 0, 0}}}),
        AnimationClip("scrub", true)
            .position(
                "Picture",
                {{0, {0, 0, 0}}, {0.1f, {0.18f, 0, 0}}, {0.2f, {-0.18f, 0, 0}}, {0.25f, {0, 0, 0}}})
            .rotation("Picture",
                      {{0, {0, 0, 0}}, {0.1f, {0, 0, -8}}, {0.2f, {0, 0, 8}}, {0.25f, {0, 0, 0}}}));
    brush.addComponent<Animator>().setController(ctl);
    brush.addComponent<WheelBrush>();
}

// --- ropes ------------------------------------------------------------------------------

struct RopeLook {
    const char* art;  // the 20x40 piece of hose
    const char* tag;
    float angle;  // of the start segment; the rope is laid out along its offset
    bool limitHinges;
    // Turning inertia of every segment, kg m^2: the hose's is high enough for
    // LimitRotation to hold the reel segments against the hanging hose.
    float inertia;
    // World length of each segment's piece of hose at scale 1: the gun's
    // heavy, stiff end stretches further when the gun is pulled fast.
    float pieceLength;
    // Degrees the rope's last segment may turn at the tool, 0 for free: the
    // gun's stiff end must not whip round the grip when the gun is jerked.
    float endTurn;
};

// The start segment: hinged to the world at the outlet, with the components
// every copy takes over. SegmentDistanceScale lays each copy's picture from
// it to the segment before.
Object& startSegment(Engine& e, Object& parent, Vec3 at, const RopeLook& look) {
    Object& seg = e.scene().createObject("Seg3", &parent);
    seg.layer = kRopeLayer;
    seg.transform().setPosition(at);
    seg.transform().setLocalEulerAngles({0, 0, look.angle});
    auto& body = seg.addComponent<Rigidbody>();
    body.setMass(10);
    body.setLinearDrag(2);
    body.setAngularDrag(2);
    body.setInertia(look.inertia);
    seg.addComponent<BoxCollider>().setSize({0.08f, 0.1f});
    auto& hinge = seg.addComponent<HingeJoint>();
    if (look.limitHinges) {
        hinge.setLimits({-30, 30});
        hinge.setUseLimits(true);
    }
    auto& distance = seg.addComponent<DistanceJoint>();
    distance.setAutoConfigureConnectedAnchor(false);
    distance.setConnectedAnchor({0, 0});
    distance.setMaxDistanceOnly(true);
    distance.setEnabled(false);
    seg.addComponent<LimitRotation>().setEnabled(false);
    seg.addComponent<SegmentDistanceScale>();
    // Centred on the segment and longer than its 0.08 step, so stretched
    // three times it still meets its neighbours' pieces.
    Object& piece = child(e, "Piece", seg, {0, 0, 0}, 1, 90);
    piece.transform().setLocalScale({0.7f, look.pieceLength / 0.4f, 1});
    picture(piece, look.art, {10, 20}, {20, 40}, kOrderTools - 1, look.tag);
    return seg;
}

// The segment carried by the tool at the hose's join; pinned to the rope's
// last copy at that copy's centre once the rope is built.
Object& endSegment(Engine& e, Object& tool, Vec3 local, const RopeLook& look) {
    Object& seg = child(e, "EndSegment", tool, local);
    seg.layer = kRopeLayer;
    seg.addComponent<Rigidbody>().setBodyType(BodyType::Kinematic);
    seg.addComponent<BoxCollider>().setSize({0.08f, 0.1f});
    auto& hinge = seg.addComponent<HingeJoint>();
    hinge.setAutoConfigureConnectedAnchor(false);
    hinge.setConnectedAnchor({0, 0});
    if (look.endTurn > 0) {
        hinge.setLimits({-look.endTurn, look.endTurn});
        hinge.setUseLimits(true);
    }
    Object& piece = child(e, "Piece", seg, {0, 0, 0}, 1, 90);
    piece.transform().setLocalScale({0.8f, 0.3f, 1});
    picture(piece, look.art, {10, 20}, {20, 40}, kOrderTools - 1, look.tag);
    // Its piece joins the rope's last segment, so the hose meets the tool.
    seg.addComponent<SegmentDistanceScale>();
    return seg;
}

// --- the hose ----------------------------------------------------------------------------

void buildWaterHose(Engine& e, Object& tools2, int car) {
    Object& hose = e.scene().createObject("WaterHose", &tools2);

    // The reel hangs under the top beam; the hose leaves the top of its drum
    // to the right and hangs down to the nozzle.
    constexpr Vec3 kReel{2.3f, 2.2f, 0};
    Object& reel = child(e, "Reel", hose, kReel, 0.5f);
    picture(reel, "tools/water_hose_reel", {150, 150}, {300, 300}, kOrderTools - 2, "T2");
    const RopeLook look{"tools/hose_segment", "T2", 180, true, 0.5f, 0.15f, 0};
    Object& start = startSegment(e, hose, kReel + Vec3{0, 0.6f, 0}, look);

    // The picture is on the nozzle itself (so presses find it in front of the
    // car); its children are placed in the picture's pixels / 100.
    Object& nozzle = e.scene().createObject("Nozzle", &hose);
    nozzle.layer = kRopeLayer;
    nozzle.transform().setPosition(WaterHose::kRestPosition);
    nozzle.transform().setLocalEulerAngles({0, 0, 90 - 12 * WaterHose::kRestPosition.y});
    nozzle.transform().setLocalScale({0.55f, 0.55f, 1});
    picture(nozzle, "tools/water_hose_nozzle", {8, 60}, {260, 120}, kOrderTools + 1, "T2");
    nozzle.addComponent<Rigidbody>().setBodyType(BodyType::Kinematic);
    auto& circle = nozzle.addComponent<CircleCollider>();
    circle.setRadius(1.0f);
    circle.setOffset({1.3f, 0});
    circle.setIsTrigger(true);
    // The hose joins the nozzle at (254, 60) of the art, 246 px behind the mouth.
    Object& end = endSegment(e, nozzle, {2.46f, 0, 0}, look);

    Object& splash = child(e, "splash", nozzle, {-0.1f, 0, 0});
    // A short jet: it lands about a unit from the mouth, where it splashes,
    // and that is where it washes, so the child holds the nozzle just
    // above the mud (children of the nozzle are in its 0.55 scale).
    constexpr float kJetReach = 1.0f;
    Object& hit = child(e, "testPos", splash, {-kJetReach / 0.55f, 0, 0});
    Object& spray = child(e, "Spray", splash, {0, 0, 0});
    water(spray.addComponent<ParticleSystem>(), e, 7, 5, kJetReach);
    spray.setActive(false);
    Object& landing = child(e, "Landing", hit, {0, 0, 0});
    splashOf(landing.addComponent<ParticleSystem>(), e);
    landing.setActive(false);
    static auto ctl = cleanController("clean",
                                      AnimationClip("idle")
                                          .active("splash/Spray", {{0, false}})
                                          .active("splash/testPos/Landing", {{0, false}}),
                                      AnimationClip("spray", true)
                                          .active("splash/Spray", {{0, true}})
                                          .active("splash/testPos/Landing", {{0, true}}));
    nozzle.addComponent<Animator>().setController(ctl);

    auto& component = nozzle.addComponent<WaterHose>();
    component.StartSegment = &start;
    component.EndSegment = &end;
    component.car = cars::findCar(car);
}

// --- the water gun -----------------------------------------------------------------------

void buildWaterGun(Engine& e, Object& tools2) {
    Object& compressor = e.scene().createObject("Compressor", &tools2);
    // On the floor by the car's rear, near enough that the hose sags a little
    // with the gun at rest in the middle of the car.
    constexpr Vec3 kUnit{4.1f, -1.55f, 0};
    Object& unit = child(e, "CompressorUnit", compressor, kUnit, 0.6f);
    picture(unit, "tools/compressor", {150, 150}, {300, 300}, kOrderTools - 2, "T1");
    // The hose leaves the outlet at (20, 150) of the art, to the left.
    const RopeLook look{"tools/gun_hose_segment", "T1", 0, true, 0.5f, 0.26f, 25};
    Object& start = startSegment(e, compressor, kUnit + Vec3{-1.3f * 0.6f, 0, 0}, look);

    Object& gun = e.scene().createObject("WaterGun", &compressor);
    gun.layer = kRopeLayer;
    gun.transform().setLocalScale({0.55f, 0.55f, 1});
    picture(gun, "tools/water_gun", {8, 40}, {340, 170}, kOrderTools + 1, "T1");
    gun.addComponent<Rigidbody>().setBodyType(BodyType::Kinematic);
    auto& box = gun.addComponent<BoxCollider>();
    box.setSize({3.3f, 1.3f});
    box.setOffset({1.7f, -0.35f});
    box.setIsTrigger(true);
    // The hose joins the bottom of the grip at (280, 166) of the art.
    Object& end = endSegment(e, gun, {2.72f, -1.26f, 0}, look);

    child(e, "splash2", gun, {-2.36f, -0.1f, 0});  // 1.3 units ahead of the lance
    Object& jet = child(e, "Jet", gun, {-0.04f, 0, 0});
    water(jet.addComponent<ParticleSystem>(), e, 10, 4, 1.3f);
    jet.setActive(false);
    static auto ctl = cleanController("clean", AnimationClip("idle").active("Jet", {{0, false}}),
                                      AnimationClip("spray", true).active("Jet", {{0, true}}));
    gun.addComponent<Animator>().setController(ctl);

    auto& component = gun.addComponent<WaterGun>();
    component.StartSegment = &start;
    component.EndSegment = &end;
}

// --- the rotating brush ------------------------------------------------------------------

// Timeline of a run (seconds after "bClean" goes on): the controller counts
// from 2 s and clears the bubbles left of the cleaning point from 4 s, so
// the drum enters from the left, crosses the car (x -4.6 to 5) from 4 to
// 13 s and leaves to the right.
void buildRotatingBrush(Engine& e) {
    // rod1, the first child, carries the animator and is the part that
    // travels; the controller moves only the root.
    Object& root = e.scene().createObject("RotatingBrush2");
    Object& rod1 = child(e, "rod1", root, {-11, 0, 0});
    Object& arm = child(e, "Arm", rod1, {0, 4.4f, 0});
    arm.transform().setLocalScale({0.8f, 0.42f, 1});
    picture(arm, "tools/brush_rod", {20, 0}, {40, 400}, kOrderTools + 3);
    Object& rod2 = child(e, "rod2", rod1, {0, 0, 0});
    Object& holder = child(e, "part1Holder", rod2, {0, 0, 0});
    Object& drum = child(e, "Drum", holder, {0, 0, 0}, 0.8f);
    picture(drum, "tools/rotating_brush", {150, 345}, {300, 600}, kOrderTools + 4);
    e.scene().createObject("CleaningPosition", &holder);
    Object& suds = child(e, "Suds", holder, {0, -0.5f, 0});
    auto& ps = suds.addComponent<ParticleSystem>();
    ps.main.startLifetime = {0.6f, 1.2f};
    ps.main.startSpeed = {0.5f, 2.0f};
    ps.main.startSize = {0.15f, 0.4f};
    ps.main.gravityModifier = 0.2f;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 30;
    ps.shape.type = ParticleShape::Box;
    ps.shape.boxSize = {1.6f, 3.6f, 0};
    ps.shape.randomDirection = true;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient(Color::white(), Color{1, 1, 1, 0});
    ps.rendering.sprite = sprite(e, "fx/bubble");
    ps.sortingOrder = kOrderTools + 5;
    suds.setActive(false);

    auto ctl = std::make_shared<AnimatorController>();
    ctl->addBool("bClean");
    ctl->addState("Still", AnimationClip("still")
                               .position("", {{0, {-11, 0, 0}}})
                               .active("rod2/part1Holder/Suds", {{0, false}}));
    ctl->addState("Clean", AnimationClip("clean")
                               .position("", {{0, {-11, 0, 0}},
                                              {2, {-7.5f, 0, 0}},
                                              {4, {-4.7f, 0, 0}},
                                              {13, {5.2f, 0, 0}},
                                              {15.8f, {11, 0, 0}}})
                               .active("rod2/part1Holder/Suds", {{0, true}}));
    ctl->addTransition("Still", "Clean", {.conditions = {Condition::isTrue("bClean")}});
    ctl->addTransition("Clean", "Still", {.conditions = {Condition::isFalse("bClean")}});
    rod1.addComponent<Animator>().setController(ctl);
    // The drum turns all the time it is shown: its bands roll past.
    static auto spin = [] {
        auto c = std::make_shared<AnimatorController>();
        c->addState(
            "Spin",
            AnimationClip("spin", true)
                .scale("Drum",
                       {{0, {0.8f, 0.8f, 1}}, {0.12f, {0.72f, 0.8f, 1}}, {0.24f, {0.8f, 0.8f, 1}}})
                .rotation("Drum", {{0, {0, 0, 0}}, {0.12f, {0, 0, 2}}, {0.24f, {0, 0, 0}}}));
        return c;
    }();
    holder.addComponent<Animator>().setController(spin);
    // Left active: the controller finds it by name when it starts, then hides
    // it (the drum waits off screen meanwhile).
}

}  // namespace

void buildToolsI(WashSceneParts& p) {
    Engine& e = p.e;
    if (auto* physics = e.subsystem<Physics>())
        for (int layer = 0; layer < 32; ++layer) physics->ignoreLayerCollision(kRopeLayer, layer);
    buildWheelBrush(e, p.tools);
    buildSponge(e, p.tools);
    buildWaterHose(e, p.tools2, p.car);
    buildWaterGun(e, p.tools2);
    // The hose and the gun start after the stager (built with the bay) has
    // drawn this car's jobs: it hides the stains of a car with no stain job,
    // and the gun looks for them when it starts.
    p.tools2.setAsLastSibling();
    buildRotatingBrush(e);
}

}  // namespace content::wash
