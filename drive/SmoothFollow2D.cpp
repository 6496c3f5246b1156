/*
 * Looks up the target by tag after a short wait, then each frame shifts the camera by the gap
 * between the target and the world point under the hold point. Without a target or a camera on the
 * same object it stays where it is.
 */
#include "drive/SmoothFollow2D.h"

#include <limits>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kFindDelay = 0.1f;  // the car is placed by then
constexpr float kSmoothTime = 0;    // land on the goal every frame
constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
}  // namespace

void SmoothFollow2D::start() {
    startSequence(FindTarget(), "FindTarget");
}

engine::Sequence SmoothFollow2D::FindTarget() {
    co_await engine::Wait(kFindDelay);
    target = scene().findWithTag(targetTag);
}

void SmoothFollow2D::lateUpdate() {
    auto* cam = getComponent<engine::Camera>();
    if (!target || !cam) return;
    const engine::Vec3 at = target->transform().position();
    // The world point under the hold point, at the target's depth.
    const engine::Rect px = cam->pixelRect();
    // Unprojecting needs a depth; using the target's own puts both points at the same distance
    // from the camera.
    const float depth = cam->worldToScreen(at).z;
    const engine::Vec3 hold =
        cam->screenToWorld({px.x + position.x * px.w, px.y + position.y * px.h, depth});
    const engine::Vec3 here = transform().position();
    // With the target at x 12 and the hold point over x 10, the camera moves 2 to the right, which
    // brings the two together.
    const engine::Vec3 goal = here + (at - hold);
    const float dt = time().deltaTime;
    // Each axis keeps its own velocity between frames, as smoothDamp updates it on every call.
    transform().setPosition(
        {engine::smoothDamp(here.x, goal.x, velocity.x, kSmoothTime, kNoSpeedLimit, dt),
         engine::smoothDamp(here.y, goal.y, velocity.y, kSmoothTime, kNoSpeedLimit, dt),
         engine::smoothDamp(here.z, goal.z, velocity.z, kSmoothTime, kNoSpeedLimit, dt)});
}
