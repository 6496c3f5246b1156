#include "tools/Shears.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "tools/Branch.h"
#include "tools/StarReport.h"

using engine::Handle;
using engine::Object;
using engine::Sequence;
using engine::Vec3;

void Shears::awake() {
    anim = getComponent<engine::Animator>();
}

void Shears::update() {
    followSmoothed(offPos);
}

void Shears::onDisable() {
    bDrag = false;
}

void Shears::onBeginDrag(engine::PointerEvent&) {
    if (!bEnableDrag) return;
    bDrag = true;
    pauseTutorial();
}

void Shears::onDrag(engine::PointerEvent&) {
    // The shears ease after the finger every frame (update), not on moves.
}

void Shears::onEndDrag(engine::PointerEvent& e) {
    endMove(e);
    bDrag = false;
    resumeTutorialCountdown();
}

void Shears::onTriggerStay(engine::Collider& other) {
    // Only branches are cut: the car carries other colliders (the soap
    // bubbles' anchors) that the shears pass over.
    if (!bEnableCut || !bDrag || !other.object().getComponent<Branch>()) return;
    playSlot("Shears");
    if (anim) anim->setTrigger("Cut");
    // The cut clears bEnableCut before it first waits, so a second branch
    // touched in the same step waits for the next cut.
    startSequence(CutBranch(&other.object()), "CutBranch");
    bEnableDrag = false;
}

Sequence Shears::CutBranch(Handle<Object> branch) {
    bEnableCut = false;
    const Vec3 from = transform().position();
    const Vec3 to = branch ? branch->transform().position() - offPos2 : from;
    if (branch)
        if (auto* collider = branch->getComponent<engine::Collider>()) collider->setEnabled(false);

    // Ten passes, j = 0 .. 0.9: in single precision the tenth addition passes 1.
    float j = 0;
    do {
        transform().setPosition(from + (to - from) * std::clamp(j, 0.f, 1.f));
        co_await engine::NextPhysicsStep();
        j += 0.1f;
    } while (j <= 1);

    co_await engine::Wait(0.2);
    stopSlot("Shears");
    playSlot("Shears");
    if (Branch* b = branch ? branch->getComponent<Branch>() : nullptr) {
        b->bCut = true;  // it starts to fall
        StarReport::Report(WashAction::CutBranches);
        const std::string entry = branch->name() + ",";
        if (auto at = BranchesToCut.find(entry); at != std::string::npos)
            BranchesToCut.erase(at, entry.size());
    }
    co_await engine::Wait(0.3);
    bEnableDrag = true;
    bEnableCut = true;
}
