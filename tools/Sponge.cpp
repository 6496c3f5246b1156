/*
 * Turns a drag into movement, the "clean" animation and the "Sponge" sound, which onBeginDrag()
 * starts and onEndDrag() stops.
 */
#include "tools/Sponge.h"

#include "platform/Object.h"
#include "platform/anim/Animator.h"

void Sponge::awake() {
    anim = getComponent<engine::Animator>();
}

void Sponge::onBeginDrag(engine::PointerEvent& e) {
    // A refused drag leaves bDrag, the animation and the sound untouched.
    if (!bEnableDrag) return;
    bDrag = true;
    pauseTutorial();
    takeDiffPos(e);
    setAnimBool("clean", true);
    playSlot("Sponge");
}

void Sponge::onDrag(engine::PointerEvent& e) {
    followDirect(e);
}

void Sponge::onEndDrag(engine::PointerEvent& e) {
    endMove(e);
    setAnimBool("clean", false);
    stopSlot("Sponge");
    bDrag = false;
    resumeTutorialCountdown();
}
