/*
 * Plays a whole round of the game by itself as one looping animation clip. The card turns, the
 * hand's path and the turning sounds are worked out from the tap times in kCards, while the match,
 * star and turn-back times are constants that must fit around them. The scene function creates the
 * objects under "Demo" and then gives that object the Animator. The clip finds its targets by
 * name, so the names in the tables, the objects and the clip have to agree.
 */
#include "content/scenes/pairs/HowToPlayScene.h"

#include <memory>

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/AudioSources.h"
#include "pairs/UIEvents.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace content::pairs {

namespace {
const Vec2 kCardSize{400, 290};

// The name serves both as the object's name and as its path in the clip.
struct DemoCard {
    const char* name;
    Vec2 at;
    const char* picture;
    float tap;  // when the hand taps it; it turns right after
};
// Tapped in the order A, D (the fire trucks), B, C (the vans).
const DemoCard kCards[] = {{"CardA", {-215, 160}, "pairs/cards/vehicle_fire_truck", 1.7f},
                           {"CardB", {215, 160}, "pairs/cards/vehicle_van", 5.3f},
                           {"CardC", {-215, -160}, "pairs/cards/vehicle_van", 6.7f},
                           {"CardD", {215, -160}, "pairs/cards/vehicle_fire_truck", 3.3f}};
// These times depend on the taps. D is tapped at 3.3 and lies flat at 3.64, so the first match at
// 3.8 comes after its turn; C is tapped at 6.7 and lies flat at 7.04, before the second match at
// 7.2. The turn back ends at 9.44, inside the length of 9.8, which leaves a short rest before the
// loop restarts.
constexpr float kFlip = 0.12f;        // each half of a card's turn
constexpr float kFirstMatch = 3.8f;   // A and D glow
constexpr float kSecondMatch = 7.2f;  // B and C glow
constexpr float kAllFound = 7.7f;     // the big star
constexpr float kTurnBack = 9.2f;     // every card turns face down again
constexpr float kLength = 9.8f;
const Vec3 kHandRest{640, -430, 0};

struct Sound {
    const char* name;
    const char* clip;
    float at;
};
// The indexes rely on the order A, B, C, D in kCards, as does the hand's path. Reordering that
// table without changing them would play the sounds at the wrong taps.
const Sound kSounds[] = {{"TurnA", "sounds/card_turn", kCards[0].tap + 0.1f},
                         {"TurnD", "sounds/card_turn", kCards[3].tap + 0.1f},
                         {"MatchAD", "sounds/pair_match", kFirstMatch},
                         {"TurnB", "sounds/card_turn", kCards[1].tap + 0.1f},
                         {"TurnC", "sounds/card_turn", kCards[2].tap + 0.1f},
                         {"MatchBC", "sounds/pair_match", kSecondMatch},
                         {"AllFound", "sounds/level_complete", kAllFound}};

Vec3 at3(Vec2 v) {
    return {v.x, v.y, 0};
}

std::shared_ptr<AnimatorController> demoController(Engine& e) {
    const auto back = sprite(e, "pairs/card_back");
    AnimationClip demo("demo", true);
    demo.setLength(kLength);
    for (const DemoCard& card : kCards) {
        const std::string name = card.name;
        // CardA, tapped at 1.7, starts turning at 1.8, is edge-on at 1.92 and flat again at 2.04.
        const float turn = card.tap + 0.1f;
        demo.scale(name, {{0, {1, 1, 1}},
                          {turn, {1, 1, 1}},
                          {turn + kFlip, {0, 1, 1}},
                          {turn + 2 * kFlip, {1, 1, 1}},
                          {kTurnBack, {1, 1, 1}},
                          {kTurnBack + kFlip, {0, 1, 1}},
                          {kTurnBack + 2 * kFlip, {1, 1, 1}}});
        // The picture changes at the moment the card's width is 0, so the swap is not seen. The
        // same trick brings back the card's back after kTurnBack.
        demo.sprites(
            name + "/Content",
            {{0, back}, {turn + kFlip, sprite(e, card.picture)}, {kTurnBack + kFlip, back}});
        // Comparing with a std::string compares the text; two plain char pointers would compare
        // addresses.
        const bool first = card.name == std::string("CardA") || card.name == std::string("CardD");
        const float glow = first ? kFirstMatch : kSecondMatch;
        demo.alpha(name + "/Glow", {{0, 0},
                                    {glow, 0},
                                    {glow + 0.15f, 1},
                                    {glow + 0.6f, 0.5f},
                                    {glow + 1.1f, 1},
                                    {kTurnBack, 1},
                                    {kTurnBack + kFlip, 0}});
    }
    // The hand comes from its corner to each card, presses, and goes back.
    const Vec3 a = at3(kCards[0].at), b = at3(kCards[1].at), c = at3(kCards[2].at),
               d = at3(kCards[3].at);
    const float ta = kCards[0].tap, tb = kCards[1].tap, tc = kCards[2].tap, td = kCards[3].tap;
    // The stops follow the tapping order A, D, B, C, and their times must keep rising. The hand
    // leaves its corner at 0.8, rests on A from 1.6 to 2.3, on D from 3.2 to 3.9, on B from 5.2 to
    // 5.9 and on C from 6.6 to 7.5, and is home at 8.3. It arrives 0.1 s before each tap.
    demo.position("Hand", {{0, kHandRest},
                           {ta - 0.9f, kHandRest},
                           {ta - 0.1f, a},
                           {ta + 0.6f, a},
                           {td - 0.1f, d},
                           {td + 0.6f, d},
                           {tb - 0.1f, b},
                           {tb + 0.6f, b},
                           {tc - 0.1f, c},
                           {tc + 0.8f, c},
                           {kAllFound + 0.6f, kHandRest},
                           {kLength, kHandRest}});
    // The hand is smallest 0.1 s after each tap, exactly when the card begins to turn and its
    // sound starts.
    demo.scale("Hand", {{0, {1, 1, 1}},
                        {ta, {1, 1, 1}},
                        {ta + 0.1f, {0.85f, 0.85f, 1}},
                        {ta + 0.25f, {1, 1, 1}},
                        {td, {1, 1, 1}},
                        {td + 0.1f, {0.85f, 0.85f, 1}},
                        {td + 0.25f, {1, 1, 1}},
                        {tb, {1, 1, 1}},
                        {tb + 0.1f, {0.85f, 0.85f, 1}},
                        {tb + 0.25f, {1, 1, 1}},
                        {tc, {1, 1, 1}},
                        {tc + 0.1f, {0.85f, 0.85f, 1}},
                        {tc + 0.25f, {1, 1, 1}}});
    // The star overshoots to 1.25 at 8.0, settles at 8.15 and is gone again at 9.2, just as the
    // cards start to turn back.
    demo.scale("BigStar", {{0, {0, 0, 1}},
                           {kAllFound, {0, 0, 1}},
                           {kAllFound + 0.3f, {1.25f, 1.25f, 1}},
                           {kAllFound + 0.45f, {1, 1, 1}},
                           {kTurnBack - 0.2f, {1, 1, 1}},
                           {kTurnBack, {0, 0, 1}}});
    demo.rotation("BigStar", {{kAllFound, {0, 0, -40}}, {kAllFound + 0.4f, {0, 0, 0}}});
    // Each sound object plays as it is switched on.
    for (const Sound& s : kSounds) demo.active(s.name, {{0, false}, {s.at, true}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addState("Demo", demo);
    return ctl;
}

void addDemoCard(Engine& e, Object& demo, const DemoCard& card) {
    Object& o = uiObject(e, card.name, demo, card.at, kCardSize);
    slicedImage(o, "pairs/card_base", 32).raycastTarget = false;
    Object& glow = uiObject(e, "Glow", o, {0, 0}, {0, 0});
    glow.getComponent<RectTransform>()->stretch(-18);
    auto& halo = slicedImage(glow, "pairs/card_glow", 48);
    halo.raycastTarget = false;
    // Matches the clip's first key, so no halo shows before the animation starts.
    halo.color.a = 0;
    Object& content = uiObject(e, "Content", o, {0, 0}, {0, 0});
    content.getComponent<RectTransform>()->stretch(16);
    auto& picture = addImage(content, "pairs/card_back");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
}
}  // namespace

void buildHowToPlayScene(Engine& e) {
    const Screen screen = addScreen(e, "Main");
    Object& canvas = screen.canvas;
    addReturnButton(e, screen);
    // Seen how it goes: straight on to the missions.
    addButton(e, "PlayButton", canvas, {780, -370}, {240, 240}, "ui/btn_play", &screen.events,
              "LoadMissionsScene")
        .getComponent<Animator>()
        ->setTrigger("Glow");

    Object& demo = uiObject(e, "Demo", canvas, {0, -30}, {1000, 700});
    shell::addPlate(demo, Color::rgb(255, 255, 255, 150));
    for (const DemoCard& card : kCards) addDemoCard(e, demo, card);
    Object& star = uiObject(e, "BigStar", demo, {0, 0}, {300, 300});
    addImage(star, "pairs/star_big").raycastTarget = false;
    star.transform().setLocalScale({0, 0, 1});
    Object& hand = uiObject(e, "Hand", demo, {kHandRest.x, kHandRest.y}, {200, 240});
    // With the pivot 18 units from the left and 16 from the top of the 200 by 240 picture, moving
    // the hand to a card's position puts the fingertip, not the middle of the picture, on the
    // card's centre.
    hand.getComponent<RectTransform>()->setPivot({18.f / 200, 1 - 16.f / 240});  // the fingertip
    addImage(hand, "ui/hand_pointer").raycastTarget = false;

    // The demonstration's sounds at the effects volume the child chose.
    const AudioSources* holder = AudioSources::instance.get();
    // The holder, its second source or both may be absent; the sounds then play at full volume.
    // The volume is read once, while the scene is built.
    const float volume = holder && holder->audioSources.size() > 1 && holder->audioSources[1]
                             ? holder->audioSources[1]->volume()
                             : 1.f;
    for (const Sound& s : kSounds) {
        Object& o = e.scene().createObject(s.name, &demo);
        auto& source = o.addComponent<AudioSource>();
        source.setClip(AudioClip::load(e, s.clip));
        source.setVolume(volume);
        source.playOnAwake = true;
        // Each sound waits inactive until the clip switches it on, and playOnAwake then starts it.
        // The clip's key at 0 switches it off again on every loop, so it can sound anew in the
        // next round.
        o.setActive(false);
    }
    demo.addComponent<Animator>().setController(demoController(e));
}

}  // namespace content::pairs
