#include "content/scenes/wash/TutorialContent.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "wash/Tutorial.h"

using namespace engine;

namespace content::wash {

namespace {
// hand_pointer.svg is 200x240 with the fingertip at (18, 16) from its top left.
constexpr float kHandWidth = 200, kHandHeight = 240;
constexpr Vec2 kFingertip{18, 16};
// A little smaller than the art: the hand should not hide the button it points at.
constexpr float kHandPixelsPerUnit = 125;
constexpr int kHandSortingOrder = 50;  // over the tools and buttons, under the curtain

struct StartMark {
    const char* state;
    Vec3 position;  // world units: on the tool as the wash controller shows it
};
// The controller shows the drag tools at the world origin and the gas pump at
// the middle of the canvas; the hose hangs with its head at (3, -0.5) and its
// grip above it. The shears follow the finger at their offPos and the gas
// pump right under it, so their marks are there: the tool stays still when
// the hand takes it.
const StartMark kStartMarks[] = {
    {"clean_leaves", {0.9f, 0.6f, 0}},  {"cut_branches", {1.0f, 0.6f, 0}},
    {"clean_dirt", {3.0f, 0.4f, 0}},    {"clean_stains", {0.4f, 0, 0}},
    {"wheel_brush", {0, 0.4f, 0}},      {"bubbles", {0, 0, 0}},
    {"wax_car", {0.1f, 0.3f, 0}},       {"polisher", {0, 0.4f, 0}},
    {"inflate_tires", {0.3f, 0.6f, 0}}, {"fuel", {0, 0, 0}},
};
}  // namespace

std::shared_ptr<AnimatorController> tutorialHandController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        for (const char* t : {"Hide", "moveStart", "move", "moveEnd"}) ctl->addTrigger(t);
        ctl->addState("Hidden", AnimationClip("hidden").active("Hand", {{0, false}}));
        // Taps the air toward the fingertip: "here!".
        ctl->addState(
            "Pointing",
            AnimationClip("pointing", true)
                .active("Hand", {{0, true}})
                .position("Hand", {{0, {0, 0, 0}}, {0.4f, {0.15f, -0.15f, 0}}, {0.8f, {0, 0, 0}}}));
        // Pressed on the glass while it shows the drag.
        ctl->addState("Pressing", AnimationClip("pressing")
                                      .active("Hand", {{0, true}})
                                      .scale("Hand", {{0, {1, 1, 1}}, {0.2f, {0.85f, 0.85f, 1}}}));
        ctl->addState("Lifting", AnimationClip("lifting")
                                     .scale("Hand", {{0, {0.85f, 0.85f, 1}}, {0.3f, {1, 1, 1}}})
                                     .active("Hand", {{0, true}, {0.3f, false}}));
        ctl->addAnyStateTransition("Hidden", {.conditions = {Condition::trigger("Hide")}});
        ctl->addAnyStateTransition("Pointing", {.conditions = {Condition::trigger("moveStart")}});
        ctl->addAnyStateTransition("Pressing", {.conditions = {Condition::trigger("move")}});
        ctl->addAnyStateTransition("Lifting", {.conditions = {Condition::trigger("moveEnd")}});
        return ctl;
    }();
    return c;
}

Object& addTutorialPointer(Engine& e) {
    Object& tutorial = e.scene().createObject("Tutorial");
    Object& hand = e.scene().createObject("Hand", &tutorial);
    auto& picture = hand.addComponent<SpriteRenderer>();
    picture.sprite =
        Sprite::load(e, "art/ui/hand_pointer",
                     {.pivot = {kFingertip.x / kHandWidth, 1 - kFingertip.y / kHandHeight},
                      .pixelsPerUnit = kHandPixelsPerUnit});
    picture.sortingLayerName = "UI";
    picture.sortingOrder = kHandSortingOrder;
    hand.setActive(false);
    tutorial.addComponent<Animator>().setController(tutorialHandController());
    tutorial.addComponent<Tutorial>();
    return tutorial;
}

void addTutorialStartMarks(Engine& e) {
    Object& marks = e.scene().createObject("TutorialMarks");
    for (const StartMark& m : kStartMarks) {
        Object& mark = e.scene().createObject(std::string("TutPosStart_") + m.state, &marks);
        mark.transform().setPosition(m.position);
    }
}

void buildTutorial(Engine& e) {
    addTutorialPointer(e);
    addTutorialStartMarks(e);
}

}  // namespace content::wash
