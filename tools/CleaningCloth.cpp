/*
 * Drags the cloth and, while the drag lasts, turns a repeating test into wipes of wax. The drag
 * begin starts the timer for TestWax, which asks Polisher::WaxAt for a patch at the cloth's
 * working point and starts AddWax on it. AddWax counts the wipe, resets the polisher's count for
 * that patch and fades the wax image in; the fourth wipe also strikes the patch from
 * LeftToBeCleaned and reports to StarReport.
 */
#include "tools/CleaningCloth.h"

#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "tools/Polisher.h"
#include "tools/StarReport.h"

using engine::Handle;
using engine::Object;
using engine::Sequence;

int* CleaningCloth::status(const std::string& name) {
    if (name == "Wax1") return &wax1Status;
    if (name == "Wax2") return &wax2Status;
    if (name == "Wax3") return &wax3Status;
    if (name == "Wax4") return &wax4Status;
    if (name == "Wax5") return &wax5Status;
    return nullptr;
}

void CleaningCloth::awake() {
    LeftToBeCleaned = "Wax1,Wax2,Wax3,Wax4,Wax5,";
    pointerData = engine::PointerEvent{};
    anim = getComponent<engine::Animator>();
}

void CleaningCloth::onDisable() {
    cancelInvoke();
}

void CleaningCloth::onBeginDrag(engine::PointerEvent& e) {
    if (!bEnableDrag) return;
    invokeRepeating("TestWax", 0.1f, 0.5f);
    bDrag = true;
    takeDiffPos(e);
    setAnimBool("clean", true);
    playSlot("Sponge");
    pauseTutorial();
}

void CleaningCloth::onDrag(engine::PointerEvent& e) {
    followDirect(e);
}

void CleaningCloth::onEndDrag(engine::PointerEvent& e) {
    // Must come before bDrag is cleared, because endMove does nothing without it.
    endMove(e);
    setAnimBool("clean", false);
    bDrag = false;
    resumeTutorialCountdown();
    cancelInvoke();
    stopSlot("Sponge");
}

void CleaningCloth::TestWax() {
    if (!bDrag) return;
    std::string name = Polisher::WaxAt(engine(), pointerData, workingPointOnScreen());
    if (!name.empty()) startSequence(AddWax(name), "AddWax");
}

Sequence CleaningCloth::AddWax(std::string _name) {
    co_await engine::Wait(0.05);
    Handle<engine::Image> image;
    if (Object* o = scene().find("CAR/Mask/Wax/" + _name)) image = o->getComponent<engine::Image>();
    if (polisher) polisher->StopSparcles();

    int c = 0;
    if (int* wipes = status(_name)) {
        // c is the count before this wipe: 0 on the first, 3 on the fourth.
        c = *wipes;
        *wipes = c + 1;
        // Waxed again: the polisher starts on this patch from its first wipe.
        if (polisher)
            if (int* polish = polisher->status(_name)) *polish = 0;
    }
    // With c = 2 the alpha starts at 5/15 = 0.33, and the loop's five steps of 0.05 bring it to
    // 0.58.
    const float status = float(5 * c - 5) / 15;
    co_await engine::Wait(0.05);
    for (int i = 0; i <= 5; ++i) {
        if (image) image->color = engine::Color::white().withAlpha(status + float(i) / 20);
        if (i < 5) co_await engine::Wait(0.05);
    }

    if (c == 3) {
        // The comma goes with the name, so the entries left keep their form.
        const std::string entry = _name + ",";
        if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos)
            LeftToBeCleaned.erase(at, entry.size());
        StarReport::Report(WashAction::WaxCar);
    }
}

const engine::MethodTable& CleaningCloth::methods() const {
    // The name must match the one onBeginDrag gives to invokeRepeating.
    static const auto table = engine::MethodTable::of<CleaningCloth>({
        {"TestWax", &CleaningCloth::TestWax},
    });
    return table;
}
