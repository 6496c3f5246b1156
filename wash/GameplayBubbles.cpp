// The soap bubbles and the rotating brush: actions counted by the controller
// itself rather than by a tool.
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"
#include "tools/Sponge.h"
#include "wash/ButtonSelectTool.h"
#include "wash/Gameplay.h"
#include "wash/Tutorial.h"

using engine::Object;
using engine::Sequence;

// Counts every child of the holder, whatever its tag, and gives 0 when there is no holder.
int Gameplay::BubbleAnchorCount() const {
    return bubblesHolder ? bubblesHolder->childCount() : 0;
}

// Tells whether the next star is due, given the stars already held. With 20 anchors the step is 4,
// so the first four stars need more than 2, 6, 10 and 14 bubbles, that is 3, 7, 11 and 15, and the
// fifth needs exactly 20. At five stars both halves are false.
bool Gameplay::BubbleStarCondition() const {
    const double s = starsBubbles, c = bubblesCount, n = BubbleAnchorCount();
    return (s <= 3 && n / 5.0 * (s + 0.5) < c) || (s == 4 && c == n);
}

void Gameplay::Bubbles() {
    // Choosing the sponge while it is already shown leaves it and its polling as they are.
    if (ToolShown(sponge.get())) return;
    PlayClick();
    DisableAllTools();
    if (!sponge) return;
    sponge->transform().setPosition({0, 0, 0});
    sponge->setActive(true);
    if (!spongeScript) spongeScript = sponge->getComponent<Sponge>();
    if (bubblesHolder)
        for (auto& anchor : bubblesHolder->children()) {
            if (!anchor->compareTag("ANCHOR")) continue;
            if (auto* anim = anchor->getComponent<engine::Animator>()) {
                // A "disable" trigger still pending from a brush run could undo the activation, so
                // it is cleared first.
                anim->resetTrigger("disable");
                anim->setTrigger("activate");
            }
            if (auto* circle = anchor->getComponent<engine::CircleCollider>())
                circle->setRadius(55);
        }
    TestBubbles();
    invokeRepeating("TestBubbles", 0.1f, 0.1f);
    Tutorial::tutorialState = washActions::row(WashAction::Bubbles).tutorialState;
    Tutorial::bPause = false;
    if (tutorial) tutorial->HidePointer();
}

// One tick of the sponge, repeated every 0.1 s once Bubbles has run. It acts only while the sponge
// is dragged: it puts foam on the anchors under the sponge, awards stars for it, and takes back
// the brush's stars if foam is present.
void Gameplay::TestBubbles() {
    if (!spongeScript || !spongeScript->bDrag) return;
    const int n = BubbleAnchorCount();
    if (bubblesCount < n && engine().input().pointerHeld()) {
        std::vector<engine::Collider*> hits;
        if (auto* physics = engine().subsystem<engine::Physics>())
            hits = physics->overlapPointAll(spongeScript->transform().position().xy());
        for (engine::Collider* hit : hits) {
            Object& o = hit->object();
            if (!o.compareTag("ANCHOR") || o.name() != "BP") continue;
            // A bubble already there is not made again: the count is the foam
            // the child sees, so the stars come when the car is covered.
            if (auto* bubble = o.getComponent<engine::Image>(); bubble && bubble->enabled())
                continue;
            if (auto* anim = o.getComponent<engine::Animator>()) anim->setTrigger("show");
            bubblesCount += 1;
            if (BubbleStarCondition()) AddStarBubbles();
            if (starsRotatingBrush > 0) {
                // The brush's work is undone: both actions start over.
                ResetButtonStars("btnRotatingBrush");
                ResetButtonStars("btnBubbles");
                // From zero, the loop below awards again what the present count is worth: 12
                // bubbles of 20 give three stars at once. It relies on AddStarBubbles raising
                // starsBubbles.
                starsBubbles = 0;
                starsRotatingBrush = 0;
                RemoveCompleted("07,");
                while (BubbleStarCondition()) AddStarBubbles();
            }
        }
    }
    // Covers foam that was there before this tick, with no new bubble made, as when a brush run
    // was stopped before its end.
    if (bubblesCount > 0 && starsRotatingBrush > 0) {
        starsRotatingBrush = 0;
        RemoveCompleted("07,");
        ResetButtonStars("btnRotatingBrush");
        ResetButtonStars("btnBubbles");
        starsBubbles = 0;
        while (BubbleStarCondition()) AddStarBubbles();
    }
    if (bubblesCount == n) {
        cancelInvoke("TestBubbles");
        log().info("ALL");
    }
}

void Gameplay::ClearBubbles() {
    // ShowRotatingBrush sets this state as its first step, so a press while it still stands cannot
    // start a second run.
    if (Tutorial::tutorialState == washActions::row(WashAction::RotatingBrush).tutorialState)
        return;
    PlayClick();
    DisableAllTools();
    startSequence("ShowRotatingBrush");
}

Sequence Gameplay::HideRotatingBrush() {
    // The run is stopped first, or it could switch the brush on again after it is hidden here.
    stopSequence("ShowRotatingBrush");
    if (animRotatingBrush) animRotatingBrush->setBool("bClean", false);
    co_await engine::EndOfFrame();
    if (RotatingBrush) RotatingBrush->setActive(false);
}

// One run of the brush, with about 16 seconds of waits: 0.1 and 2 before the sweep, 12 for it,
// then 1 and 0.8.
Sequence Gameplay::ShowRotatingBrush() {
    Tutorial::tutorialState = washActions::row(WashAction::RotatingBrush).tutorialState;
    if (tutorial) tutorial->HidePointer();
    if (!RotatingBrush) co_return;
    pom = RotatingBrush->transform().position();
    // The brush is switched on far to the left and returns to pom only once bClean is set.
    RotatingBrush->transform().setPosition({-1000, 0, 0});
    co_await engine::Wait(0.1);

    starsRotatingBrush = 0;
    RotatingBrush->setActive(true);
    co_await engine::EndOfFrame();

    if (animRotatingBrush) animRotatingBrush->setBool("bClean", true);
    RotatingBrush->transform().setPosition(pom);
    ResetButtonStars("btnRotatingBrush");
    // With foam left and a brush star earned, a further sponge tick would set the brush's stars
    // back to zero.
    cancelInvoke("TestBubbles");
    timeClening = 0;
    co_await engine::Wait(2);

    PlaySlot("RotatingBrush");
    Object* cleaningPoint = RotatingBrush->find("rod1/rod2/part1Holder/CleaningPosition");
    bool first = true;
    while (true) {
        if (!first) {
            timeClening += 0.1f;
            if (timeClening > 2 && bubblesHolder)
                for (auto& anchor : bubblesHolder->children()) {
                    auto* image = anchor->getComponent<engine::Image>();
                    if (!image || !image->enabled() || !anchor->compareTag("ANCHOR")) continue;
                    // posX was read before the last wait, so foam goes once the cleaning point has
                    // passed to its right.
                    if (anchor->transform().position().x < posX) {
                        if (auto* anim = anchor->getComponent<engine::Animator>())
                            anim->setTrigger("disable");
                        bubblesCount -= 1;
                    }
                }
            // Stars fall due as timeClening passes 3.5, 4.5, 5.5, 6.5 and 7.5, well before the
            // sweep ends at 12.
            if (starsRotatingBrush <= 4 && starsRotatingBrush + 0.5f < timeClening - 3)
                AddStarRotatingBrush();
        }
        first = false;
        if (timeClening >= 12) break;
        if (cleaningPoint) posX = cleaningPoint->transform().position().x;
        co_await engine::Wait(0.1);
    }
    co_await engine::Wait(1);

    StopSlot("RotatingBrush");
    co_await engine::Wait(0.8);
    if (animRotatingBrush) animRotatingBrush->setBool("bClean", false);
    co_await engine::EndOfFrame();
    RotatingBrush->setActive(false);
    bubblesCount = 0;
    Tutorial::tutorialState = "";
}
