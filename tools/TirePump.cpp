/*
 * Runs the pump as a small state machine around bPumping. update() watches the tip and starts
 * StartP() at a wheel that is not full; StartP() glides the tool over and starts InflateTyre(),
 * which counts the steps. Remove() ends the pumping, started either by a full tyre or by a new
 * grab. The step counters outlive the sequences, so an interrupted tyre goes on from where it
 * stopped.
 */
#include "tools/TirePump.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/HelpPointer.h"
#include "tools/StarReport.h"

using engine::Handle;
using engine::Object;
using engine::Sequence;
using engine::Vec3;

namespace {
// Depth is left out, so a tool drawn in front of the wheel can still come within reach.
float planarDistance(Vec3 a, Vec3 b) {
    return (a - b).xy().length();
}

engine::RectTransform* wheelPicture(Object* wheel) {
    Object* picture = wheel ? wheel->find("AnimationHolder/Mask/Wheel") : nullptr;
    return picture ? picture->getComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

Handle<Object>& TirePump::valve(int k) {
    return k == 1 ? Wheel1 : k == 2 ? Wheel2 : Wheel3;
}

// Returns a reference because InflateTyre() counts directly in the field. Any k but 1 or 2 means
// wheel 3, so callers must keep to 1..3.
int& TirePump::inflated(int k) {
    return k == 1 ? Wheel1Inflated : k == 2 ? Wheel2Inflated : Wheel3Inflated;
}

void TirePump::start() {
    PumpTip = scene().find("PumpTip");
    anim = getComponent<engine::Animator>();
    if (Object* v = scene().find("Wheel1/Valwe")) {
        Wheel1 = v;
        LeftToBeCleaned = "Wheel1,";
    }
    if (Object* v = scene().find("Wheel2/Valwe")) {
        Wheel2 = v;
        LeftToBeCleaned += "Wheel2,";
    }
    if (Object* v = scene().find("Wheel3/Valwe")) {
        Wheel3 = v;
        LeftToBeCleaned += "Wheel3,";
    }
}

void TirePump::update() {
    if (!PumpTip) return;
    const Vec3 tip = PumpTip->transform().position();
    for (int k = 1; k <= 3; ++k) {
        Object* v = valve(k).get();
        // bPumping is tested again for each wheel: StartP() sets it before its first wait, so two
        // wheels in reach do not both start a glide.
        if (!v || bPumping || inflated(k) >= kFull) continue;
        // The first wheel is measured at its valve, the others at the wheel's centre.
        Object* mark = k == 1 ? v : v->parent();
        if (!mark) continue;
        if (planarDistance(tip, mark->transform().position()) < kValveReach)
            startSequence(StartP(valve(k)), "StartP");
    }
}

void TirePump::onBeginDrag(engine::PointerEvent& e) {
    pauseTutorial();
    if (!bEnableDrag) return;
    // A grab while pumping only starts Remove(), which sets bDrag and the drag offset itself.
    if (bPumping) {
        startSequence("Remove");
        return;
    }
    bDrag = true;
    takeDiffPos(e);
}

void TirePump::onDrag(engine::PointerEvent& e) {
    followDirect(e);
}

void TirePump::onEndDrag(engine::PointerEvent& e) {
    endMove(e);
    bDrag = false;
    // While it pumps, the help pointer stays away.
    if (!bPumping) resumeTutorialCountdown();
}

Sequence TirePump::StartP(Handle<Object> wheel) {
    bPumping = true;
    bEnableDrag = false;
    bDrag = false;
    HelpPointer::Pause();
    if (Object* tutorial = scene().find("Tutorial"))
        tutorial->sendMessage("HidePointer", {}, Object::Receiver::NotRequired);

    if (!wheel || !PumpTip) co_return;
    const Vec3 from = transform().position();
    // Shifting the whole tool by the gap between tip and valve is what would bring the tip onto
    // the valve. The last pass, at about 0.9, leaves a tenth of it: a gap of 0.7 ends at 0.07.
    const Vec3 to = from + (wheel->transform().position() - PumpTip->transform().position());
    // Ten passes, j = 0 .. 0.9: in single precision the tenth addition passes 1.
    float j = 0;
    do {
        transform().setPosition(from + (to - from) * std::clamp(j, 0.f, 1.f));
        co_await engine::NextPhysicsStep();
        j += 0.1f;
    } while (j <= 1);

    co_await engine::Wait(0.1);
    // The valve's parent is the wheel, whose name picks the counter. Inflation runs as its own
    // sequence while this one waits to allow grabbing again.
    if (wheel && wheel->parent()) startSequence(InflateTyre(wheel->parent()), "InflateTyre");
    setAnimBool("active", true);
    co_await engine::Wait(1);
    bEnableDrag = true;  // from now on a drag pulls the pump off
}

Sequence TirePump::InflateTyre(Handle<Object> wheel) {
    const std::string name = wheel ? wheel->name() : std::string();
    const int k = name == "Wheel1" ? 1 : name == "Wheel2" ? 2 : name == "Wheel3" ? 3 : 0;
    if (k == 0) {
        co_await engine::Wait(0.1);
        co_return;
    }
    Handle<engine::RectTransform> picture = wheelPicture(wheel.get());
    Handle<engine::Image> flat;
    if (Object* f = wheel->find("AnimationHolder/FlatTire"))
        flat = f->getComponent<engine::Image>();

    int& c = inflated(k);
    // A step takes 0.23 + 0.6 s, so an empty tyre needs about 6.6 s. The count rises before the
    // waits, so a step cut short still counts.
    while (c < kFull) {
        c += 1;
        StarReport::Report(WashAction::InflateTires, k, c);
        co_await engine::Wait(0.23);
        // With the default scale of 0.5, step 1 puts the picture at -3.5 and step 8 at 0.
        if (picture) picture->setAnchoredPosition({0, wheelOffsetYScale * float(c - kFull)});
        // The bulge goes from 15/16 of full size at step 1 to half size at step 8; it does not
        // vanish.
        if (flat) flat->transform().setLocalScale(Vec3::one() * (float(16 - c) / 16));
        co_await engine::Wait(0.6);
        if (c == kFull) {
            const std::string entry = name + ",";
            if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos)
                LeftToBeCleaned.erase(at, entry.size());
        }
    }
    startSequence("Remove");
    co_await engine::Wait(0.1);
}

Sequence TirePump::Remove() {
    setAnimBool("active", false);
    bEnableDrag = true;
    bDrag = true;  // follows the finger again if a drag is going on
    HelpPointer::Resume();
    // The offset of a drag begin, taken from where the finger is now.
    diffPos = transform().position() - screenToWorld(engine().input().pointerPosition(), 0);
    // The offset is kept in the plane, without the depth difference.
    diffPos.z = 0;
    co_await engine::Wait(0.5);
    // Held true for the half second before this, so that update() does not seize the tool again
    // while the tip is still within kValveReach.
    bPumping = false;
    // Ends an InflateTyre() that a grab has interrupted; otherwise it would go on counting steps
    // with the pump off the valve.
    stopAllSequences();
}

void TirePump::PlayTireSound() {
    stopSlot("TirePump");
    playSlot("TirePump");
}

void TirePump::DisableTirePump() {
    // Left true, this would make update() pass over every wheel once the pump is shown again.
    bPumping = false;
    bEnableDrag = true;
    bDrag = false;
    object().setActive(false);
}

void TirePump::onDisable() {
    // A tyre finished while the pump was put away stands at full height.
    for (int k = 1; k <= 3; ++k) {
        Object* v = valve(k).get();
        // Only a count of 8 passes. The count gets there before the last step has raised the
        // picture, so the height is set here; a partly filled tyre keeps its own.
        if (!v || inflated(k) <= 7) continue;
        if (auto* picture = wheelPicture(v->parent())) picture->setAnchoredPosition({0, 0});
    }
    bDrag = false;
}

const engine::MethodTable& TirePump::methods() const {
    // startSequence("Remove") goes by name, so the string here and the one in the calls must stay
    // the same.
    static const auto table = engine::MethodTable::of<TirePump>({
        {"Remove", &TirePump::Remove},
        {"PlayTireSound", &TirePump::PlayTireSound},
        {"DisableTirePump", &TirePump::DisableTirePump},
    });
    return table;
}
