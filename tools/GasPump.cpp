/*
 * Runs a fuelling from approach to withdrawal through sequences that share three flags. Each frame
 * update compares the nozzle tip with the tank and hands over to Insert once they are close;
 * Insert brings the nozzle in and starts CountTime, which adds fuel and reports stars. A drag
 * begun while bTanking is set starts Remove instead of moving the pump. Insert and Remove keep
 * bEnableDrag false while they move the pump, so a new drag cannot interrupt them.
 */
#include "tools/GasPump.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "tools/HelpPointer.h"
#include "tools/StarReport.h"

using engine::Object;
using engine::Sequence;
using engine::Vec3;

void GasPump::start() {
    FuelTank = scene().find("FuelTank");
    NozzleTip = scene().find("GasPump/NozzleMask/NozzleTip");
    if (Object* mask = scene().find("GasPump/NozzleMask"))
        NozzleMask = mask->getComponent<engine::RectTransform>();
    if (Object* nozzle = scene().find("GasPump/NozzleMask/Nozzle"))
        Nozzle = nozzle->getComponent<engine::RectTransform>();
}

void GasPump::update() {
    if (!bTanking && FuelTank && NozzleTip &&
        (FuelTank->transform().position() - NozzleTip->transform().position()).xy().length() <
            kTankReach)
        startSequence("Insert");
    followSmoothed();
}

void GasPump::onBeginDrag(engine::PointerEvent&) {
    if (!bEnableDrag) return;
    if (bTanking)
        startSequence("Remove");
    else
        bDrag = true;
    pauseTutorial();
}

void GasPump::onDrag(engine::PointerEvent&) {
    // The pump eases after the finger every frame (update), not on moves.
}

void GasPump::onEndDrag(engine::PointerEvent& e) {
    endMove(e);
    bDrag = false;
    // While it fills, the help pointer stays away.
    if (!bTanking) resumeTutorialCountdown();
}

// Reads NozzleTip without a test when there is no NozzleEnd, so callers check that handle first.
// The fallback makes tip minus end zero, and the slide then has no length.
Vec3 GasPump::nozzleEndPosition() const {
    Object* end = scene().find("NozzleEnd");
    return end ? end->transform().position() : NozzleTip->transform().position();
}

// Nozzle sits under NozzleMask, so the two offsets add up to 8 for every i: 8 + 0 at the start,
// -40 + 48 at the end. The mask shifts while the picture keeps its place on the pump.
void GasPump::placeNozzle(int i) {
    if (Nozzle) Nozzle->setAnchoredPosition({float(8 - i), 0});
    if (NozzleMask) NozzleMask->setAnchoredPosition({float(i), 0});
}

Sequence GasPump::Insert() {
    log().info("Insert");
    bTanking = true;
    bEnableDrag = false;
    bDrag = false;
    if (!FuelTank || !NozzleTip) co_return;

    // Glide: ten passes, j = 0 .. 0.9, so the tip stops a tenth short of the tank.
    Vec3 from = transform().position();
    Vec3 to = from + (FuelTank->transform().position() - NozzleTip->transform().position());
    float j = 0;
    do {
        transform().setPosition(from + (to - from) * std::clamp(j, 0.f, 1.f));
        co_await engine::NextPhysicsStep();
        // Ten additions of 0.1f round to slightly more than 1, which is why no eleventh pass runs.
        j += 0.1f;
    } while (j <= 1);

    co_await engine::Wait(0.1);

    // Slide: the pump moves in by the nozzle's length while the mask keeps
    // the tank's edge where it is, so the nozzle disappears into the tank.
    from = transform().position();
    to = from + (NozzleTip->transform().position() - nozzleEndPosition());
    for (int i = 0; i <= 48; i += 4) {
        placeNozzle(i);
        transform().setPosition(from + (to - from) * (float(i) / 48));
        co_await engine::NextPhysicsStep();
    }

    bTanking = true;
    HelpPointer::Pause();
    if (Object* tutorial = scene().find("Tutorial"))
        tutorial->sendMessage("HidePointer", {}, Object::Receiver::NotRequired);
    startSequence("CountTime");
    playSlot("Fuel");
    co_await engine::Wait(1);
    bEnableDrag = true;  // from now on a drag pulls the nozzle out
}

Sequence GasPump::CountTime() {
    for (;;) {
        // The count outlives a removal: pulled out at 2, the pump gives 3 more units next time.
        // Count and star change together after the wait, so stopping in mid-second loses that
        // second but does not split the pair.
        if (fuel < 5) {
            co_await engine::Wait(1);
            fuel += 1;
            StarReport::Report(WashAction::Fuel);
        } else {
            co_await engine::Wait(0.1);
            co_return;
        }
    }
}

Sequence GasPump::Remove() {
    log().info("Remove");
    bEnableDrag = false;
    stopSlot("Fuel");
    stopSequence("CountTime");

    const Vec3 from = transform().position();
    // The diagonal step is about 0.85 units long, against a kTankReach of 0.3. A tip left within
    // that reach would start Insert again as soon as bTanking clears.
    Vec3 to = from + Vec3{0.6f, 0.6f, 0};
    if (NozzleTip) to = to - (NozzleTip->transform().position() - nozzleEndPosition());
    for (int i = 48; i >= 0; i -= 4) {
        placeNozzle(i);
        transform().setPosition(to + (from - to) * (float(i) / 48));
        co_await engine::NextPhysicsStep();
    }

    bDrag = true;  // follows a finger that is still dragging
    co_await engine::Wait(0.02);
    bTanking = false;
    bEnableDrag = true;
    log().info("RemoveEnd");
    HelpPointer::Resume();
}

void GasPump::DisableGasPump() {
    bTanking = false;
    bEnableDrag = true;
    bDrag = false;
    if (Nozzle && NozzleMask) {
        Nozzle->setAnchoredPosition({0, 0});
        NozzleMask->setAnchoredPosition({0, 0});
    }
    object().setActive(false);
}

const engine::MethodTable& GasPump::methods() const {
    static const auto table = engine::MethodTable::of<GasPump>({
        {"Insert", &GasPump::Insert},
        {"Remove", &GasPump::Remove},
        {"CountTime", &GasPump::CountTime},
        {"DisableGasPump", &GasPump::DisableGasPump},
    });
    return table;
}
