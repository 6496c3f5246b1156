#include "content/scenes/SceneKit.h"
#include "content/scenes/wash/WashScene.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/BoxHitArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "tools/CleaningCloth.h"
#include "tools/GasPump.h"
#include "tools/LeafBlower.h"
#include "tools/Polisher.h"
#include "tools/Shears.h"
#include "tools/TirePump.h"

using namespace engine;

namespace content::wash {

namespace {

// Tools are drawn at three quarters of their art's size, so they sit on the
// car without hiding it.
constexpr float kToolScale = 0.75f;

// A tool picture whose origin is the working point given in art pixels (from
// the top-left corner, as content/art/README.md lists them).
std::shared_ptr<Sprite> toolSprite(Engine& e, const std::string& art, Vec2 pivotPx, Vec2 sizePx) {
    return Sprite::load(e, "art/tools/" + art,
                        {.pivot = {pivotPx.x / sizePx.x, 1 - pivotPx.y / sizePx.y},
                         .pixelsPerUnit = 100 / kToolScale});
}

// A point of a tool picture in world units from its origin, from art pixels (y down).
Vec3 artOffset(Vec2 px) {
    return {px.x / 100 * kToolScale, -px.y / 100 * kToolScale, 0};
}

// The visible part of a tool: its own child, so the tool's animations key
// the picture and never the position the drag gives the tool. The finger
// grabs the tool anywhere on it.
Object& picture(Engine& e, Object& tool, const std::string& name, std::shared_ptr<Sprite> s,
                int order = kOrderTools) {
    Object& o = e.scene().createObject(name, &tool);
    auto& r = o.addComponent<SpriteRenderer>(s);
    r.sortingLayerName = "Default";
    r.sortingOrder = order;
    const Rect b = s->bounds();
    auto& hit = o.addComponent<BoxHitArea>();
    hit.size = {b.w, b.h};
    hit.offset = b.center();
    return o;
}

std::shared_ptr<AnimatorController> boolLoop(const char* param, const AnimationClip& working) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addBool(param);
    ctl->addState("Idle", AnimationClip("idle")
                              .rotation("Picture", {{0, {0, 0, 0}}})
                              .position("Picture", {{0, {0, 0, 0}}}));
    ctl->addState("Working", working);
    ctl->addTransition("Idle", "Working", {.conditions = {Condition::isTrue(param)}});
    ctl->addTransition("Working", "Idle", {.conditions = {Condition::isFalse(param)}});
    return ctl;
}

// Rubbing: the cloth swings to and fro under the finger.
std::shared_ptr<AnimatorController> clothController() {
    static auto c = boolLoop(
        "clean",
        AnimationClip("rub", true)
            .rotation("Picture",
                      {{0, {0, 0, 0}}, {0.12f, {0, 0, 9}}, {0.36f, {0, 0, -9}}, {0.48f, {0, 0, 0}}})
            .position("Picture", {{0, {0, 0, 0}},
                                  {0.12f, {-0.08f, 0.03f, 0}},
                                  {0.36f, {0.08f, -0.03f, 0}},
                                  {0.48f, {0, 0, 0}}}));
    return c;
}

// Buffing: the polisher buzzes.
std::shared_ptr<AnimatorController> polisherController() {
    static auto c = boolLoop(
        "bPolish",
        AnimationClip("buff", true)
            .position("Picture", {{0, {0, 0, 0}},
                                  {0.04f, {0.04f, 0.02f, 0}},
                                  {0.08f, {-0.03f, -0.02f, 0}},
                                  {0.12f, {0.02f, -0.03f, 0}},
                                  {0.16f, {0, 0, 0}}})
            .rotation("Picture", {{0, {0, 0, 0}}, {0.08f, {0, 0, 2}}, {0.16f, {0, 0, 0}}}));
    return c;
}

// Pumping: the body is pressed down once per inflation step (0.83 s), and the
// stroke's hiss plays as the tyre rises.
std::shared_ptr<AnimatorController> pumpController() {
    static auto c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addBool("active");
        ctl->addState("Idle", AnimationClip("idle").scale("Body", {{0, {1, 1, 1}}}));
        ctl->addState(
            "Pumping",
            AnimationClip("pumping", true)
                .scale("Body", {{0, {1, 1, 1}}, {0.23f, {1.04f, 0.86f, 1}}, {0.83f, {1, 1, 1}}})
                .event(0.23f, "PlayTireSound"));
        ctl->addTransition("Idle", "Pumping", {.conditions = {Condition::isTrue("active")}});
        ctl->addTransition("Pumping", "Idle", {.conditions = {Condition::isFalse("active")}});
        return ctl;
    }();
    return c;
}

// A snip: the blades close, then open again.
std::shared_ptr<AnimatorController> shearsController(std::shared_ptr<Sprite> open,
                                                     std::shared_ptr<Sprite> closed) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addTrigger("Cut");
    ctl->addState("Open", AnimationClip("open")
                              .sprites("Picture", {{0, open}})
                              .rotation("Picture", {{0, {0, 0, 0}}}));
    ctl->addState("Cut",
                  AnimationClip("cut")
                      .sprites("Picture", {{0, closed}, {0.3f, open}})
                      .rotation("Picture", {{0, {0, 0, 0}}, {0.1f, {0, 0, -8}}, {0.3f, {0, 0, 0}}})
                      .setLength(0.35f));
    ctl->addAnyStateTransition(
        "Cut", {.conditions = {Condition::trigger("Cut")}, .canTransitionToSelf = true});
    ctl->addTransition("Cut", "Open", {.hasExitTime = true, .exitTime = 1});
    return ctl;
}

void buildLeafBlower(Engine& e, Object& tools) {
    Object& blower = e.scene().createObject("LeafBlower", &tools);
    picture(e, blower, "Picture", toolSprite(e, "leaf_blower", {15, 182}, {320, 220}));
    // The stream leaves the nozzle (the tool's origin) down-left.
    Object& air = e.scene().createObject("Air", &blower);
    auto& stream =
        air.addComponent<SpriteRenderer>(toolSprite(e, "air_stream", {252, 30}, {260, 150}));
    stream.sortingOrder = kOrderTools - 1;
    Object& target = e.scene().createObject("Target", &blower);
    target.transform().setLocalPosition(artOffset({-95, 35}));
    blower.addComponent<LeafBlower>();
}

void buildShears(Engine& e, Object& tools) {
    auto open = toolSprite(e, "shears_open", {80, 110}, {300, 220});
    auto closed = toolSprite(e, "shears_closed", {80, 110}, {300, 220});
    Object& shears = e.scene().createObject("Shears", &tools);
    // The controller shows the shears mirrored; the picture is mirrored back
    // so the blades point left and the finger (offPos up-right) is on the grip.
    Object& pic = picture(e, shears, "Picture", open);
    pic.transform().setLocalScale({-1, 1, 1});
    shears.addComponent<Animator>().setController(shearsController(open, closed));
    // The trigger sits on the blades; moved by code, so a kinematic body.
    shears.addComponent<Rigidbody>().setBodyType(BodyType::Kinematic);
    auto& blades = shears.addComponent<BoxCollider>();
    blades.setSize({0.9f * kToolScale, 0.6f * kToolScale});
    blades.setIsTrigger(true);
    shears.addComponent<Shears>();
}

Polisher& buildPolisher(Engine& e, Object& tools) {
    Object& polisher = e.scene().createObject("Polisher", &tools);
    picture(e, polisher, "Picture", toolSprite(e, "polisher", {150, 210}, {320, 240}));
    polisher.addComponent<Animator>().setController(polisherController());
    return polisher.addComponent<Polisher>();
}

void buildCleaningCloth(Engine& e, Object& tools, Polisher& polisher) {
    Object& cloth = e.scene().createObject("CleaningCloth", &tools);
    picture(e, cloth, "Picture", toolSprite(e, "wax_cloth", {87, 186}, {240, 220}));
    cloth.addComponent<Animator>().setController(clothController());
    cloth.addComponent<CleaningCloth>().polisher = &polisher;
}

void buildTirePump(Engine& e, Object& tools) {
    Object& pump = e.scene().createObject("TirePump", &tools);
    picture(e, pump, "Body", toolSprite(e, "tire_pump", {120, 170}, {240, 340}));
    // The chuck hangs at the hose end (22, 236) of the pump picture: its
    // socket lies 87 px left of where the hose joins it.
    Object& tip =
        picture(e, pump, "PumpTip", toolSprite(e, "pump_tip", {1, 25}, {90, 50}), kOrderTools + 1);
    tip.transform().setLocalPosition(artOffset({22 - 120 - 87, 236 - 170}));
    pump.addComponent<Animator>().setController(pumpController());
    // The models draw a tyre 16 units in radius, a flat one 4 low: the
    // pump's 0.5 per missing step brings it up from there.
    pump.addComponent<TirePump>();
}

// The dispenser with its nozzle, on the button canvas. Canvas units, origin
// at the body's centre, which is the pump's pivot (the finger holds it there).
void buildGasPump(Engine& e, Object& canvas) {
    const Vec2 size{200, 240};   // body and nozzle
    const Vec2 pivot{140, 120};  // the body's centre from the lower-left corner
    auto anchorAt = [&](Vec2 p) {
        return Vec2{(pivot.x + p.x) / size.x, (pivot.y + p.y) / size.y};
    };

    Object& pump = uiObject(e, "GasPump", canvas, {0, 0}, size);
    pump.getComponent<RectTransform>()->setPivot({pivot.x / size.x, pivot.y / size.y});

    // The dispenser, mirrored so its holster and hose are on the side the
    // nozzle points to.
    Object& body = uiObject(e, "Body", pump, {0, 0}, {120, 240}, anchorAt({0, 0}));
    addImage(body, "tools/gas_pump");
    body.transform().setLocalScale({-1, 1, 1});

    // The nozzle's hose end rests in the holster (-36, 23); its spout points
    // left. The mask's left edge is the tank's rim while the nozzle slides in.
    Object& mask = uiObject(e, "NozzleMask", pump, {0, 0}, {100, 60}, anchorAt({-84, 15}));
    mask.addComponent<Mask>().showMaskGraphic = false;
    Object& nozzle = uiObject(e, "Nozzle", mask, {0, 0}, {100, 60});
    addImage(nozzle, "tools/gas_nozzle");
    uiObject(e, "NozzleTip", mask, {-46, -18}, {4, 4});
    // The nozzle goes 48 units into the tank.
    uiObject(e, "NozzleEnd", mask, {2, -18}, {4, 4});

    pump.addComponent<GasPump>();
}

}  // namespace

void buildToolsII(WashSceneParts& p) {
    Engine& e = p.e;
    buildLeafBlower(e, p.tools);
    buildShears(e, p.tools);
    Polisher& polisher = buildPolisher(e, p.tools);
    buildCleaningCloth(e, p.tools, polisher);
    buildTirePump(e, p.tools);
    buildGasPump(e, p.canvas);
    // "FuelTank", the tank opening shown with the pump, is the car's own
    // "Mask/FuelTank": it sits on each car where its tank is.
}

}  // namespace content::wash
