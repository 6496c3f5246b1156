/*
 * Turns a press on the nozzle into motion, a growing water sheet and hits on the mud. start builds
 * the rope and leaves the hose hidden, Activate shows it, and Deactivate begins a delayed put-away
 * that a later Activate cancels. While the pointer is down, update moves the nozzle toward
 * destinationPos, and two repeating calls, WashWithWater and TestClean, grow the sheet and look
 * for dirt where the jet ends. bDrag gates the motion and the dirt test, and washedPercent carries
 * the sheet's progress from one press to the next.
 */
#include "tools/WaterHose.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundManager.h"
#include "tools/HelpPointer.h"
#include "tools/HoseRope.h"
#include "tools/LimitRotation.h"
#include "tools/NozzleMotion.h"
#include "tools/SegmentDistanceScale.h"
#include "tools/StarReport.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {
void playSlot(const char* name) {
    if (auto* sm = SoundManager::Instance()) sm->Play_Sound(sm->slot(name));
}
void stopSlot(const char* name) {
    if (auto* sm = SoundManager::Instance()) sm->Stop_Sound(sm->slot(name));
}
// Without a main camera the screen coordinates are passed through as world coordinates and the
// depth is ignored.
Vec3 screenToWorld(const engine::Engine& e, Vec2 screen, float depth) {
    engine::Camera* cam = engine::Camera::main(e);
    return cam ? cam->screenToWorld({screen.x, screen.y, depth}) : Vec3{screen.x, screen.y, 0};
}
}  // namespace

// --- start-up ----------------------------------------------------------------

void WaterHose::start() {
    if (Object* water = scene().find("CAR/MaskWater/Water")) {
        Water = water->getComponent<engine::Image>();
        WaterTR = water->getComponent<engine::RectTransform>();
    }
    anim = getComponent<engine::Animator>();

    transform().setPosition(kRestPosition);
    destinationPos = transform().position();

    testPos = object().find("splash/testPos");
    if (auto* events = engine().subsystem<engine::EventSystem>())
        pointerData = events->makePointerEvent();

    // Without a first segment no rope is built, and the hinge of the end segment is left as it is.
    if (StartSegment) {
        HoseRope::Options rope;
        rope.startSegmentNo = startSegmentNo;
        rope.segmentCount = segmentCount;
        rope.offset = offset;
        rope.enableDistanceJoints = true;
        rope.mass = [this](int i) {
            // The mass tapers by 12.5 a segment near the start: 0 gets 100, 1 gets 87.5 and 7 gets
            // 12.5. With 30 segments, 8 to 26 get 10 and the last ones, from 27 on, take the -1
            // branch.
            if (i <= 7) return 12.5f * float(8 - i);
            if (float(i) < 0.9f * float(segmentCount)) return 10.f;
            return -1.f;  // keeps the copied 10
        };
        Object& last = HoseRope::build(*StartSegment, rope);

        // Only this hose's rope: the gun's segments carry the same names.
        if (Object* ropeParent = StartSegment->parent())
            for (const char* name : {"Seg4", "Seg5"})
                if (Object* seg = ropeParent->find(name))
                    if (auto* limit = seg->getComponent<LimitRotation>()) limit->setEnabled(true);

        // At 10000, against at most 100 for the masses given above, the first segment is hardly
        // moved by the pull of the rest of the rope.
        if (auto* body = StartSegment->getComponent<engine::Rigidbody>()) body->setMass(10000);
        if (auto* limit = StartSegment->getComponent<LimitRotation>()) limit->setEnabled(true);
        if (auto* scale = StartSegment->getComponent<SegmentDistanceScale>())
            scale->setEnabled(false);

        // Closes the chain between rope and nozzle. It needs the last segment that build returned,
        // so it has to come after the build.
        if (EndSegment)
            if (auto* hinge = EndSegment->getComponent<engine::HingeJoint>())
                hinge->setConnectedBody(last.getComponent<engine::Rigidbody>());
    }

    // The list is taken after the rope is built, so whatever the build adds under this tag is
    // shown and hidden with the rest.
    for (Object* o : scene().findAllWithTag("T2"))
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>())
            spritesCompressor.emplace_back(sprite);

    SetVisible(false);
    destinationPos = transform().position();
}

// --- showing and hiding --------------------------------------------------------

bool WaterHose::IsShown() const {
    // Asks the renderers and not the active flag: once a put-away has begun, the parent stays
    // active for another 5.1 s although the sprites are already off.
    return !spritesCompressor.empty() && spritesCompressor.front() &&
           spritesCompressor.front()->enabled();
}

// The pending put-away is stopped first, because it would otherwise switch the parent off up to
// 5.1 s later, under a hose in use. The rest brings back what DeactivateWaterHose switched off:
// dragging, parent, sprites and collider.
void WaterHose::Activate() {
    stopSequence("DeactivateWaterHose");
    bEnableDrag = true;
    if (object().parent()) object().parent()->setActive(true);
    SetVisible(true);
    if (auto* circle = getComponent<engine::CircleCollider>()) circle->setEnabled(true);
}

// Does nothing when the parent is already inactive, so a stowed hose is not put away a second
// time.
void WaterHose::Deactivate() {
    if (object().parent() && object().parent()->activeInHierarchy())
        startSequence("DeactivateWaterHose");
}

// A change of visibility made here also ends a pending put-away, so the parent is not switched off
// afterwards.
void WaterHose::SetVisible(bool visible) {
    stopSequence("DeactivateWaterHose");
    for (auto& sprite : spritesCompressor)
        if (sprite) sprite->setEnabled(visible);
}

// Takes the hose out of use at once and switches its parent off after the wait. The collider and
// bEnableDrag go off before the wait, so a new press cannot start a drag in the meantime.
engine::Sequence WaterHose::DeactivateWaterHose() {
    if (auto* circle = getComponent<engine::CircleCollider>()) circle->setEnabled(false);
    if (!anim) {
        anim = getComponent<engine::Animator>();
    } else {
        anim->setBool("clean", false);
    }
    bEnableDrag = false;
    HelpPointer::Pause();
    cancelInvoke("TestClean");
    // Hiding the sprites through SetVisible would stop this very sequence by
    // name; the put-away goes on so the hose's parent is switched off later.
    for (auto& sprite : spritesCompressor)
        if (sprite) sprite->setEnabled(false);
    transform().setPosition(kRestPosition);
    // bDrag is not cleared here, so with the finger still down update goes on stepping toward
    // destinationPos. With the rest position as its target it has no distance to cover.
    destinationPos = kRestPosition;
    co_await engine::Wait(5.1);
    if (object().parent()) object().parent()->setActive(false);
}

// --- press, hold, release and motion ---------------------------------------------

void WaterHose::onPointerDown(engine::PointerEvent& e) {
    // Set even while dragging is disabled; Hold then turns the nozzle but picks no destination.
    pressed_ = true;
    if (!bEnableDrag) return;
    // A fade left over from the last release would go on lowering the alpha that WashWithWater
    // sets back to full.
    stopSequence("HideWater");
    invokeRepeating("WashWithWater", 0.02f, 0.02f);
    bDrag = true;
    HelpPointer::Pause();
    // Keeps the distance between nozzle and finger, so the nozzle does not jump to the finger: a
    // nozzle at x 3 pressed at world x 2.5 gives diffPos.x 0.5, which DestinationAt adds back.
    diffPos = transform().position() - screenToWorld(engine(), e.position, 0);
    diffPos.z = 0;
    if (anim) anim->setBool("clean", true);
    playSlot("WaterHose");
    invokeRepeating("TestClean", 0.3f, 0.3f);
}

// topLimit caps the height, and x is held between kLeftLimit and kRightLimit: a finger at world x
// 9 with diffPos.x 0.5 gives 9.5, which becomes 8.
Vec3 WaterHose::DestinationAt(Vec2 screen, float topLimit) const {
    Vec3 d = screenToWorld(engine(), screen, 10) + diffPos;
    if (d.y > topLimit)
        d.y = topLimit;
    else if (d.y < -7)
        d.y = -1;
    if (d.x > kRightLimit)
        d.x = kRightLimit;
    else if (d.x < kLeftLimit)
        d.x = kLeftLimit;
    return d;
}

// Solves by repeated substitution, because the offset from nozzle to jet end depends on the height
// being sought. Each round takes the angle for the current guess, rotates and scales the local
// offset by it and subtracts that from the target. The error is sure to shrink when the scaled
// offset is shorter than about 4.8 units, since 12 degrees per unit of height is 0.209 radians.
Vec3 WaterHose::NozzleFor(Vec3 target) const {
    if (!testPos) return target;
    // The jet's end in the nozzle's own frame, turned as the nozzle turns
    // at each height tried; a few rounds settle it.
    const engine::Transform& t = transform();
    const Vec3 local = t.inverseTransformPoint(testPos->transform().position());
    const float s = t.lossyScale().x;
    Vec3 n = target;
    for (int i = 0; i < 12; ++i) {
        // Must stay the same formula as the turn in Hold, or the jet would end beside the target.
        const float a = (90 - 12 * n.y) * 3.14159265f / 180;
        n = target - Vec3{s * (local.x * std::cos(a) - local.y * std::sin(a)),
                          s * (local.x * std::sin(a) + local.y * std::cos(a)), 0};
    }
    n.z = t.position().z;
    return n;
}

void WaterHose::Hold() {
    if (bEnableDrag && bDrag) {
        const Vec2 screen = engine().input().pointerPosition();
        x = screen.x;
        y = screen.y;
        // Read afresh from the pointer on each frame, so the target follows the finger without
        // drag events.
        destinationPos = DestinationAt(screen, 7);
    }
    // The turn depends on the present height, not on the destination's, so the nozzle rotates
    // gradually as it glides: 96 degrees at the rest height of -0.5 and 66 at height 2.
    transform().setEulerAngles({0, 0, 90 - 12 * transform().position().y});
}

void WaterHose::onPointerUp(engine::PointerEvent& e) {
    pressed_ = false;
    if (bEnableDrag && bDrag) {
        destinationPos = DestinationAt(e.position, 2);
        HelpPointer::RestartCountdown();
    }
    bDrag = false;
    cancelInvoke("WashWithWater");
    cancelInvoke("TestClean");
    // An early release fades the sheet but keeps washedPercent, so the next press goes on from the
    // same size. At 102 WashWithWater has already started the fade.
    if (washedPercent <= 100) {
        stopSequence("HideWater");
        startSequence("HideWater");
    }
    if (anim) anim->setBool("clean", false);
    stopSlot("WaterHose");
}

void WaterHose::update() {
    // Runs before the step, so that the step works with this frame's destination.
    if (pressed_) Hold();
    if (!bDrag) return;
    const NozzleMotion::Step s = NozzleMotion::step(transform().position(), destinationPos,
                                                    time().deltaTime, 1, minSpeed, maxSpeed);
    // Added to the position as it is, so it holds this frame's displacement; deltaTime has already
    // gone into the step.
    difVelocity = s.difVelocity;
    if (s.moves) transform().setPosition(transform().position() + difVelocity);
}

// --- water sheet ---------------------------------------------------------------------

void WaterHose::WashWithWater() {
    if (washedPercent <= 100) {
        washedPercent += 1.4f;
        // Full alpha again, in case an earlier release had begun to fade the sheet.
        if (Water) Water->color = engine::Color::white();
        const float a = 0.8f * washedPercent;
        if (WaterTR) {
            if (car && car->large) {
                WaterTR->setAnchoredPosition({0, 900 - a});
                WaterTR->setSizeDelta({1500, 700 + 3.2f * washedPercent});
            } else {
                // From the first call to the 72nd, the height grows from 184.48 to 502.56 while y
                // falls from 348.88 to 269.36.
                WaterTR->setAnchoredPosition({0, 350 - a});
                WaterTR->setSizeDelta({600, 180 + 3.2f * washedPercent});
            }
        }
    } else {
        stopSequence("HideWater");
        startSequence("HideWater");
        cancelInvoke("WashWithWater");
        washedPercent = 102;
    }
}

engine::Sequence WaterHose::HideWater() {
    // Resumes from the present alpha, so a restart does not flash the sheet back to full: alpha
    // 0.5 gives i = 10, and the first step sets 0.45.
    int i = Water ? int((1 - Water->color.a) * 20) : 0;
    while (true) {
        if (i > 20) break;
        i += 1;
        co_await engine::Wait(0.05);
        if (Water) Water->color = {1, 1, 1, 1 - float(i) / 20};
    }
}

// --- mud -------------------------------------------------------------------------------

void WaterHose::TestClean() {
    if (!bDrag || !testPos) return;
    engine::Camera* cam = engine::Camera::main(engine());
    auto* events = engine().subsystem<engine::EventSystem>();
    if (!cam || !events) return;
    // The hit test is made where the jet ends, not under the finger.
    pointerData.position = cam->worldToScreen(testPos->transform().position()).xy();
    std::vector<engine::RaycastResult> hits;
    events->raycastAll(pointerData, hits);
    // The first hit with the right name ends the search, so one call wipes at most one patch.
    for (const auto& hit : hits)
        if (Object* o = hit.object.get(); o && o->name().starts_with("Dirt")) {
            startSequence("CleanDirt", o->name());
            break;
        }
}

// The name is taken by value because the sequence outlives the call that started it. Four hits
// clean a patch: n is the count before this hit, and the one with n = 3 destroys it. A run takes
// about 0.2 s, which fits between two TestClean calls 0.3 s apart.
engine::Sequence WaterHose::CleanDirt(std::string _name) {
    co_await engine::Wait(0.05);
    Object* patch = scene().find("CAR/Mask/Dirt/" + _name);
    // Handles, tested again after the waits, because the patch may be destroyed in between.
    engine::Handle<Object> patchObject = patch;
    engine::Handle<engine::Image> image = patch ? patch->getComponent<engine::Image>() : nullptr;
    int* counters[] = {&dirt1Status, &dirt2Status, &dirt3Status, &dirt4Status, &dirt5Status};
    int n = 0;
    for (int k = 1; k <= 5; ++k)
        if (_name == "Dirt" + std::to_string(k)) {
            n = *counters[k - 1];
            *counters[k - 1] = n + 1;
        }
    // For n = 1, 2 and 3 this gives 0, 1/3 and 2/3, so alpha runs from 1 to 0.8, from 0.67 to 0.47
    // and from 0.33 to 0.13. The first hit has n = 0 and keeps alpha above 1.
    const float status = (5.f * float(n) - 5.f) / 15.f;
    co_await engine::Wait(0.05);
    for (int i = 0; i <= 2; ++i) {
        if (image) image->color = {1, 1, 1, 1 - status - float(i) / 10};
        if (i < 2) co_await engine::Wait(0.05);
    }
    // The counter passes 3 once per patch, so a patch gives a single report.
    if (n == 3) {
        if (patchObject) scene().destroy(*patchObject);
        StarReport::Report(WashAction::CleanDirt);
        const std::string entry = _name + ",";
        if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos)
            LeftToBeCleaned.erase(at, entry.size());
    }
}

// startSequence, stopSequence and the repeating calls use these names as strings, so a renamed
// method needs both places changed.
const engine::MethodTable& WaterHose::methods() const {
    static const auto table = engine::MethodTable::of<WaterHose>({
        {"WashWithWater", &WaterHose::WashWithWater},
        {"TestClean", &WaterHose::TestClean},
        {"HideWater", &WaterHose::HideWater},
        {"DeactivateWaterHose", &WaterHose::DeactivateWaterHose},
        {"CleanDirt", &WaterHose::CleanDirt},
    });
    return table;
}
