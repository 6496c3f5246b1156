/*
 * Blows leaf heaps off the car during a drag. onBeginDrag starts a repeating TestClean, which
 * measures from the Target child to the heaps and plays, reports and later destroys the first one
 * in reach; onEndDrag stops the timer. The bLeaves flags keep a heap from counting twice.
 */
#include "tools/LeafBlower.h"

#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tools/StarReport.h"

using engine::Object;

void LeafBlower::awake() {
    if (Object* air = object().find("Air")) Air = air->getComponent<engine::SpriteRenderer>();
    if (Air) Air->setEnabled(false);
    target = object().find("Target");
    stopSlot("Air");
}

void LeafBlower::start() {
    engine::Handle<engine::ParticleSystem>* heaps[] = {&psLeaves1, &psLeaves2, &psLeaves3,
                                                       &psLeaves4, &psLeaves5};
    for (int i = 0; i < 5; ++i)
        if (Object* heap = scene().find("CAR/Leaves/Leaves" + std::to_string(i + 1)))
            *heaps[i] = heap->getComponent<engine::ParticleSystem>();
}

void LeafBlower::onBeginDrag(engine::PointerEvent& e) {
    if (!bEnableDrag) return;
    invokeRepeating("TestClean", 0.3f, 0.3f);
    bDrag = true;
    takeDiffPos(e);
    pauseTutorial();
}

void LeafBlower::onDrag(engine::PointerEvent& e) {
    if (!bEnableDrag || !bDrag) return;
    if (Air) Air->setEnabled(true);
    followDirect(e);
    playSlot("Air");  // starts once, then keeps playing
}

void LeafBlower::onEndDrag(engine::PointerEvent& e) {
    if (bEnableDrag && bDrag) {
        if (Air) Air->setEnabled(false);
        endMove(e);
        stopSlot("Air");
    }
    // From here on nothing depends on bEnableDrag, so the help countdown and the timer are settled
    // even when dragging was switched off in mid-drag.
    bDrag = false;
    resumeTutorialCountdown();
    cancelInvoke("TestClean");
}

void LeafBlower::TestClean() {
    if (!bDrag || !target) return;
    engine::Handle<engine::ParticleSystem>* heaps[] = {&psLeaves1, &psLeaves2, &psLeaves3,
                                                       &psLeaves4, &psLeaves5};
    bool* flags[] = {&bLeaves1, &bLeaves2, &bLeaves3, &bLeaves4, &bLeaves5};
    const engine::Vec2 at = target->transform().position().xy();
    for (int i = 0; i < 5; ++i) {
        engine::ParticleSystem* heap = heaps[i]->get();
        if (!*flags[i] || !heap) continue;
        if ((heap->transform().position().xy() - at).length() >= kReach) continue;
        heap->play();  // the leaves fly off
        *flags[i] = false;
        // The heap stays for 1.5 s to show its leaves flying, which spans about five more tests;
        // its flag, already cleared, makes them skip it.
        scene().destroy(heap->object(), 1.5f);
        StarReport::Report(WashAction::CleanLeaves);
        playSlot("Leaves");
        // With two heaps in reach, the second goes 0.3 s later.
        return;  // one heap per test
    }
}

const engine::MethodTable& LeafBlower::methods() const {
    static const auto table = engine::MethodTable::of<LeafBlower>({
        {"TestClean", &LeafBlower::TestClean},
    });
    return table;
}
