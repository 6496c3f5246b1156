/*
 * Moves the dragged tools: it turns the pointer into a world point, adds the tool's offset and
 * applies the limits of its row. A direct tool calls takeDiffPos at the drag begin, followDirect
 * at each move and endMove at the end; a smoothed one calls followSmoothed every frame. These
 * moves do nothing unless bEnableDrag and bDrag are both set, so bDrag may be cleared only after
 * endMove.
 */
#include "tools/DragTool.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvent.h"
#include "shell/SoundManager.h"
#include "tools/HelpPointer.h"

using engine::Vec2;
using engine::Vec3;

// --- the table -------------------------------------------------------------------

float dragLimits::spongeTilt(float x, float y) {
    // At x = 1, y = 3 this gives 5 + 15 = 20 degrees; at x = 0, y = 2 it gives 0.
    return 5 * x + 15 * (y - 2);
}

float dragLimits::clothTilt(float x, float y) {
    return 5 * x + 15 * y;
}

const std::array<const DragLimits*, 8>& dragLimits::all() {
    static const std::array<const DragLimits*, 8> rows = {
        &Sponge, &WheelBrush, &CleaningCloth, &Polisher, &TirePump, &LeafBlower, &Shears, &GasPump};
    return rows;
}

namespace {
Vec3 limitX(const DragLimits& l, Vec3 p) {
    if (!l.limitsX) return p;
    if (p.x > l.rightTrigger) p.x = l.rightValue;
    if (p.x < l.leftTrigger) p.x = l.leftValue;
    return p;
}
}  // namespace

Vec3 DragLimits::limitFollow(Vec3 p) const {
    // With the sponge's row y = 5 passes, being under the trigger of 5.2, while y = 5.3 drops to
    // 3.2.
    if (p.y > topTrigger) p.y = topValue;
    if (p.y < bottomTrigger) p.y = bottomValue;
    return limitX(*this, p);
}

Vec3 DragLimits::limitEnd(Vec3 p) const {
    // The top has no separate trigger here: a sponge let go at y = 5, which following allows,
    // comes down to 3.2.
    if (p.y > endTopValue) p.y = endTopValue;
    if (p.y < bottomTrigger) p.y = bottomValue;
    return limitX(*this, p);
}

std::optional<float> DragLimits::tiltAt(Vec3 p) const {
    if (!tilt) return std::nullopt;
    return tilt(p.x, p.y);
}

// --- following -------------------------------------------------------------------

Vec3 DragTool::screenToWorld(Vec2 screen, float depth) const {
    engine::Camera* cam = engine::Camera::main(engine());
    if (!cam) return {screen.x, screen.y, depth};
    return cam->screenToWorld({screen.x, screen.y, depth});
}

Vec2 DragTool::workingPointOnScreen() const {
    engine::Camera* cam = engine::Camera::main(engine());
    const Vec3 p = transform().position();
    return cam ? cam->worldToScreen(p).xy() : Vec2{p.x, p.y};
}

void DragTool::takeDiffPos(const engine::PointerEvent& e) {
    diffPos = transform().position() - screenToWorld(e.position, 0);
    // The offset carries no depth, so the followed tool's z comes from kFollowDepth and not from
    // where it lay before.
    diffPos.z = 0;
}

void DragTool::placeOnFinger(Vec2 screen) {
    x = screen.x;
    y = screen.y;
    transform().setPosition(screenToWorld({x, y}, kFollowDepth) + diffPos);
}

bool DragTool::followDirect(const engine::PointerEvent& e) {
    if (!bEnableDrag || !bDrag) return false;
    placeOnFinger(e.position);
    const Vec3 p = limits_->limitFollow(transform().position());
    transform().setPosition(p);
    // The angle is taken from the limited position, so a tool held at a limit does not go on
    // tilting with a finger that moves past it.
    if (auto angle = limits_->tiltAt(p)) transform().setEulerAngles({0, 0, *angle});
    return true;
}

bool DragTool::followSmoothed(Vec3 offset) {
    if (!bEnableDrag || !bDrag) return false;
    const Vec2 screen = engine().input().pointerPosition();
    x = screen.x;
    y = screen.y;
    const Vec3 target = screenToWorld(screen, kFollowDepth) - offset;
    // A frame of 0.02 s gives k = 0.1, a tenth of the way left; the clamp keeps a frame longer
    // than 0.2 s from overshooting the target.
    const float k = std::clamp(time().deltaTime * kSmoothRate, 0.f, 1.f);
    const Vec3 p = transform().position();
    transform().setPosition(limits_->limitFollow(p + (target - p) * k));
    return true;
}

bool DragTool::endMove(const engine::PointerEvent& e) {
    if (!bEnableDrag || !bDrag) return false;
    // A smoothed tool stays where its last frame left it, as a jump to the finger would undo the
    // easing.
    if (limits_->following == DragFollowing::Direct) placeOnFinger(e.position);
    applyEndLimits();
    return true;
}

void DragTool::applyEndLimits() {
    transform().setPosition(limits_->limitEnd(transform().position()));
}

// --- tutorial, animation, sound --------------------------------------------------

void DragTool::pauseTutorial() {
    HelpPointer::Pause();
}

void DragTool::resumeTutorialCountdown() {
    HelpPointer::RestartCountdown();
}

void DragTool::setAnimBool(const char* name, bool value) {
    if (anim) anim->setBool(name, value);
}

void DragTool::playSlot(const char* slot) {
    // Without a sound service the call is skipped.
    if (auto* sm = SoundManager::Instance()) sm->Play_Sound(sm->slot(slot));
}

void DragTool::stopSlot(const char* slot) {
    if (auto* sm = SoundManager::Instance()) sm->Stop_Sound(sm->slot(slot));
}
