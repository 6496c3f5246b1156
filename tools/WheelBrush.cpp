/*
 * Wipes the wheels' dirt away in steps while the brush is dragged. The repeating TestWheel looks
 * for dirt under the brush's working point and starts CleanDirt, with bCleaning holding back a
 * second wipe. CleanDirt counts the wipe for its wheel, sprays, reports, fades the image and
 * finally destroys the dirt. Ending the drag or disabling the brush stops the spray and clears
 * both flags.
 */
#include "tools/WheelBrush.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tools/StarReport.h"

using engine::Handle;
using engine::Object;
using engine::ParticleSystem;

namespace {
// Accepts null, because a wheel the car lacks leaves its handle empty.
void stopDirt(ParticleSystem* ps) {
    if (!ps) return;
    ps->stop();
    ps->emission.enabled = false;
}
void playDirt(ParticleSystem* ps) {
    if (!ps) return;
    ps->emission.enabled = true;
    ps->play();
}
}  // namespace

void WheelBrush::awake() {
    if (auto* events = engine().subsystem<engine::EventSystem>())
        pointerData = events->makePointerEvent();
}

void WheelBrush::start() {
    anim = getComponent<engine::Animator>();
    struct Wheel {
        const char* path;
        const char* entry;
        Handle<ParticleSystem>& ps;
        int& status;
    } wheels[] = {{"Wheel1/psDirt", "Wheel1,", psDirt1, dirtWheel1Status},
                  {"Wheel2/psDirt", "Wheel2,", psDirt2, dirtWheel2Status},
                  {"Wheel3/psDirt", "Wheel3,", psDirt3, dirtWheel3Status}};
    // The references in the table write straight into the members. A wheel that is found keeps
    // status 0 and enters the list.
    for (Wheel& w : wheels) {
        if (Object* o = scene().find(w.path)) {
            w.ps = o->getComponent<ParticleSystem>();
            LeftToBeCleaned += w.entry;
        } else {
            w.status = 7;  // no such wheel: nothing to clean
        }
    }
    StopAllDirt();
    invokeRepeating("TestWheel", 0.1f, 0.1f);
}

void WheelBrush::onDisable() {
    bCleaning = false;
    setAnimBool("clean", false);
    bDrag = false;
    StopAllDirt();
    // Ends TestWheel as well; the next onBeginDrag starts it again.
    cancelInvoke();
}

void WheelBrush::onBeginDrag(engine::PointerEvent& e) {
    if (!bEnableDrag) return;
    // Clears the repetition left from start or an earlier drag, so that TestWheel does not run
    // twice per period.
    cancelInvoke();
    invokeRepeating("TestWheel", 0.1f, 0.1f);
    bDrag = true;
    takeDiffPos(e);
    if (!anim) anim = getComponent<engine::Animator>();
    setAnimBool("clean", true);
    playSlot("WheelBrush");
    pauseTutorial();
}

void WheelBrush::onDrag(engine::PointerEvent& e) {
    followDirect(e);
}

void WheelBrush::onEndDrag(engine::PointerEvent& e) {
    endMove(e);
    setAnimBool("clean", false);
    stopSlot("WheelBrush");
    bDrag = false;
    StopAllDirt();
    bCleaning = false;
    resumeTutorialCountdown();
}

void WheelBrush::StopAllDirt() {
    stopDirt(psDirt1.get());
    stopDirt(psDirt2.get());
    stopDirt(psDirt3.get());
}

void WheelBrush::TestWheel() {
    if (bDrag) {
        pointerData.position = workingPointOnScreen();
        std::vector<engine::RaycastResult> hits;
        if (auto* events = engine().subsystem<engine::EventSystem>())
            events->raycastAll(pointerData, hits);
        // The first dirt found ends the search even while a wipe is running, so one check starts
        // at most one wipe.
        for (const auto& hit : hits) {
            Object* o = hit.object.get();
            if (!o || !o->name().starts_with("WheelDirt")) continue;
            if (!bCleaning) startSequence(CleanDirt(o), "CleanDirt");
            break;
        }
    }
    // With no wipe running, as when the brush has left the dirt, the spray ends here.
    if (!bCleaning) StopAllDirt();
}

// Eight wipes clean a wheel: n is the count before this wipe, and n = 7 removes the dirt. A wipe
// lasts about 0.35 s, longer than the 0.1 s between TestWheel calls, which is why bCleaning is
// needed.
engine::Sequence WheelBrush::CleanDirt(Handle<Object> dirt) {
    bCleaning = true;
    // Copied before the wait, since the dirt may be gone after it.
    const std::string dirtName = dirt ? dirt->name() : std::string();
    co_await engine::Wait(0.05);

    Handle<engine::Image> image = dirt ? dirt->getComponent<engine::Image>() : nullptr;
    int n = 0;
    int wheel = 0;
    // Fetched after one wait and last used before the next, so these raw pointers are not held
    // across a suspension.
    ParticleSystem* sprays[] = {psDirt1.get(), psDirt2.get(), psDirt3.get()};
    int* statuses[] = {&dirtWheel1Status, &dirtWheel2Status, &dirtWheel3Status};
    for (int k = 1; k <= 3; ++k)
        if (dirtName == "WheelDirt0" + std::to_string(k)) wheel = k;
    if (wheel > 0) {
        n = *statuses[wheel - 1];
        *statuses[wheel - 1] = n + 1;
        for (int k = 1; k <= 3; ++k)
            if (k == wheel)
                playDirt(sprays[k - 1]);
            else
                stopDirt(sprays[k - 1]);
        // n goes out as the step, 0 for the first wipe; Gameplay::AddStarWheelBrush decides which
        // steps earn a star.
        StarReport::Report(WashAction::WheelBrush, wheel, n);
    } else {
        StopAllDirt();
    }

    // For n = 4 this is 15/35 = 0.43, so alpha runs from 0.57 to 0.45, and n = 5 takes over at
    // 0.43. The wipe with n = 7 ends near 0.02, just before the dirt is destroyed.
    const float status = (5.f * float(n) - 5.f) / 35.f;
    co_await engine::Wait(0.05);
    for (int i = 0; i <= 5; ++i) {
        if (image) image->color = engine::Color{1, 1, 1, 1 - status - float(i) / 40.f};
        if (i < 5) co_await engine::Wait(0.05);
    }

    if (n == 7) {
        // The dirt lies at Wheel/AnimationHolder/Mask/Wheel/WheelDirt0k.
        Object* wheelObject = dirt.get();
        // Four parents up stands the wheel, whose name plus a comma is the entry that start added.
        // It has to be read before the dirt is destroyed.
        for (int up = 0; up < 4 && wheelObject; ++up) wheelObject = wheelObject->parent();
        if (wheelObject) {
            const std::string entry = wheelObject->name() + ",";
            if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos)
                LeftToBeCleaned.erase(at, entry.size());
        }
        if (dirt) scene().destroy(*dirt);
        StopAllDirt();
    }
    bCleaning = false;
}

// CleanDirt needs no entry, because TestWheel passes the sequence itself and not its name.
const engine::MethodTable& WheelBrush::methods() const {
    static const auto table = engine::MethodTable::of<WheelBrush>({
        {"TestWheel", &WheelBrush::TestWheel},
    });
    return table;
}
