#include "content/scenes/SceneKit.h"
#include "content/scenes/wash/WashScene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace content::wash {

namespace {
Object& toolPicture(Engine& e, const char* name, Object& parent, const char* art) {
    Object& o = e.createObject(name, &parent);
    addSprite(o, std::string("tools/") + art, "Default", kOrderTools);
    return o;
}
}  // namespace

void buildToolsI(WashSceneParts& p) {
    Engine& e = p.e;
    toolPicture(e, "WheelBrush", p.tools, "wheel_brush");
    toolPicture(e, "Sponge", p.tools, "sponge");
    Object& hose = e.createObject("WaterHose", &p.tools2);
    toolPicture(e, "Nozzle", hose, "water_hose_nozzle").transform().setPosition({3, -0.5f, 0});
    Object& compressor = e.createObject("Compressor", &p.tools2);
    toolPicture(e, "WaterGun", compressor, "water_gun");
    hose.setActive(false);
    compressor.setActive(false);

    Object& brush = e.createObject("RotatingBrush2");
    Object& brushBody = e.createObject("Brush", &brush);
    addSprite(brushBody, "tools/rotating_brush", "Default", kOrderTools);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addBool("bClean");
    ctl->addState("Still", AnimationClip("still").position("rod1", {{0, {-6, 0, 0}}}));
    // The brush rolls across the car and back while it cleans.
    ctl->addState("Clean",
                  AnimationClip("clean", true)
                      .position("rod1", {{0, {-6, 0, 0}}, {6, {6, 0, 0}}, {12, {-6, 0, 0}}}));
    ctl->addTransition("Still", "Clean", {.conditions = {Condition::isTrue("bClean")}});
    ctl->addTransition("Clean", "Still", {.conditions = {Condition::isFalse("bClean")}});
    brushBody.addComponent<Animator>().setController(ctl);
    Object& rod1 = e.createObject("rod1", &brushBody);
    Object& rod2 = e.createObject("rod2", &rod1);
    Object& holder = e.createObject("part1Holder", &rod2);
    e.createObject("CleaningPosition", &holder);
    brush.setActive(false);
}

}  // namespace content::wash
