/*
 * Builds the title scene and the emblem that other scenes can place too. One table of cards feeds
 * both the objects and the intro clip, which finds the cards by name under the emblem. The clip
 * moves or scales only the children, so the emblem's own position and scale stay as the caller set
 * them.
 */
#include "content/scenes/pairs/LogoScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/Logo.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace content::pairs {

namespace {
// Seconds on the title: long enough to see the pair match, short for a child waiting.
constexpr float kTitleSeconds = 3;

// The table's order is the drawing order: the face-down cards come first and so lie behind the
// face-up ones.
struct EmblemCard {
    const char* name;
    Vec2 at;
    float tilt;  // degrees
    bool faceUp;
};
const EmblemCard kCards[] = {{"BackLeft", {-250, 70}, 12, false},
                             {"BackRight", {250, 70}, -12, false},
                             {"FrontLeft", {-170, -50}, -7, true},
                             {"FrontRight", {170, -50}, 7, true}};

std::shared_ptr<AnimatorController> emblemController() {
    // Built once and shared by every emblem; it holds no reference to a particular one.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        AnimationClip intro("intro");
        for (const EmblemCard& card : kCards) {
            if (card.faceUp) {
                // Turned over edge-on, then opened to show the picture.
                intro.scale(card.name, {{0, {0, 1, 1}}, {0.55f, {0, 1, 1}}, {0.8f, {1, 1, 1}}});
            } else {
                // A face-down card slides in from its own side: the one at x = -250 starts at
                // -1300 and arrives at 0.45 s. The face-up cards begin to open at 0.55 s, once the
                // others are in place.
                const float from = card.at.x < 0 ? -1300.f : 1300.f;
                intro.position(card.name,
                               {{0, {from, card.at.y, 0}}, {0.45f, {card.at.x, card.at.y, 0}}});
            }
        }
        intro.scale(
            "Sparkle",
            {{0, {0, 0, 1}}, {0.85f, {0, 0, 1}}, {1.05f, {1.4f, 1.4f, 1}}, {1.2f, {1, 1, 1}}});
        ctl->addState("Intro", intro);
        ctl->addState(
            "Twinkle",
            AnimationClip("twinkle", true)
                .scale("Sparkle", {{0, {1, 1, 1}}, {0.6f, {1.25f, 1.25f, 1}}, {1.2f, {1, 1, 1}}})
                .rotation("Sparkle", {{0, {0, 0, 0}}, {1.2f, {0, 0, 90}}}));
        // The intro plays once, to its last key at 1.2 s, with the sparkle at scale 1, which is
        // where the looping Twinkle begins.
        ctl->addTransition("Intro", "Twinkle", {.hasExitTime = true, .exitTime = 1});
        return ctl;
    }();
    return c;
}
}  // namespace

Object& addEmblem(Engine& e, Object& parent, Vec2 pos, float scale) {
    Object& emblem = uiObject(e, "Emblem", parent, pos, {900, 520});
    emblem.transform().setLocalScale({scale, scale, 1});
    for (const EmblemCard& card : kCards) {
        Object& o = uiObject(e, card.name, emblem, card.at, {340, 255});
        // No clip animates the rotation of a card, so the tilt set here lasts.
        o.transform().setLocalEulerAngles({0, 0, card.tilt});
        if (card.faceUp) {
            slicedImage(o, "pairs/card_base", 32).raycastTarget = false;
            Object& picture = uiObject(e, "Picture", o, {0, 0}, {290, 205});
            auto& image = addImage(picture, "pairs/cards/vehicle_fire_truck");
            image.preserveAspect = true;
            image.raycastTarget = false;
        } else {
            addImage(o, "pairs/card_back").raycastTarget = false;
        }
    }
    Object& sparkle = uiObject(e, "Sparkle", emblem, {0, 150}, {150, 150});
    addImage(sparkle, "fx/spark").raycastTarget = false;
    emblem.addComponent<Animator>().setController(emblemController());
    return emblem;
}

void buildLogoScene(Engine& e) {
    // A child who changes their mind goes straight back to the games.
    const Screen screen = addScreen(e, "Mini_GamesSelection");
    addEmblem(e, screen.canvas, {0, 90}, 1.2f);
    shell::addText(e, "Title", screen.canvas, {0, -360}, {1200, 200}, "Pairs", 150,
                   Color::rgb(255, 210, 63));
    // Of the three seconds the intro takes 1.2, which leaves 1.8 to look at the matching pair.
    e.scene().createObject("Logo").addComponent<Logo>().sleepTime = kTitleSeconds;
}

}  // namespace content::pairs
