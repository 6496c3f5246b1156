/*
 * Turns world points into pointer events for the engine's input queue, and searches for points
 * where a press would reach a given object. Everything goes through toScreen(), so without a main
 * camera no event is queued and no point is found. press(), moveTo() and lift() share position_,
 * while tap() and drag() put frames between them so that the engine can see each step on its own.
 * The searches only ask the event system and queue nothing.
 */
#include "robot/RobotFinger.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

std::optional<Vec2> RobotFinger::toScreen(Vec3 world) const {
    const engine::Camera* cam = engine::Camera::main(*engine_);
    if (!cam) return std::nullopt;
    return cam->worldToScreen(world).xy();
}

bool RobotFinger::press(Vec3 world) {
    auto screen = toScreen(world);
    if (!screen) return false;
    // An earlier press gets its Up before the new Down. This comes after the camera check, so a
    // press that fails leaves the earlier one as it was.
    if (down_) lift();
    engine_->input().pushPointer(engine::PointerAction::Down, *screen);
    position_ = {world.x, world.y, 0};
    down_ = true;
    return true;
}

bool RobotFinger::moveTo(Vec3 world) {
    auto screen = toScreen(world);
    if (!screen) return false;
    engine_->input().pushPointer(engine::PointerAction::Move, *screen);
    position_ = {world.x, world.y, 0};
    return true;
}

void RobotFinger::lift() {
    if (!down_) return;
    down_ = false;
    // The last world point is projected afresh, so the Up lands where that point is on screen now,
    // even if the camera has moved since the press.
    if (auto screen = toScreen(position_))
        engine_->input().pushPointer(engine::PointerAction::Up, *screen);
}

engine::Sequence RobotFinger::tap(Vec3 world) {
    if (!press(world)) co_return;
    co_await engine::NextFrame();
    lift();
    co_await engine::NextFrame();
}

engine::Task<bool> RobotFinger::drag(std::vector<Vec3> path, int framesPerLeg, int holdFrames) {
    if (path.empty() || !press(path.front())) co_return false;
    co_await engine::NextFrame();
    for (size_t leg = 1; leg < path.size(); ++leg)
        for (int i = 1; i <= framesPerLeg; ++i) {
            // With framesPerLeg at 4 the steps are 0.25, 0.5, 0.75 and 1, so each leg ends exactly
            // on its point. At 0 the loop does not run and nothing is divided.
            moveTo(Vec3::lerp(path[leg - 1], path[leg], float(i) / float(framesPerLeg)));
            co_await engine::NextFrame();
        }
    for (int i = 0; i < holdFrames; ++i) co_await engine::NextFrame();
    lift();
    co_return true;
}

Object* RobotFinger::frontHit(Vec3 world) const {
    auto* events = engine_->subsystem<engine::EventSystem>();
    auto screen = toScreen(world);
    if (!events || !screen) return nullptr;
    engine::RaycastResult hit = events->raycastFirst(*screen);
    return hit.object.get();
}

bool RobotFinger::lands(Vec3 world, const Object& target) const {
    Object* hit = frontHit(world);
    return hit && (hit == &target || hit->isChildOf(target));
}

// The nearest ring with a passing point wins. Points sit 30 degrees apart, odd rings shifted by
// 15, at a radius of ring times step; 12 rings make at most 1 + 12 * 12 = 145 tests.
std::optional<Vec3> RobotFinger::search(Vec3 centre, int rings, float step,
                                        const std::function<bool(Vec3)>& ok) const {
    centre.z = 0;
    if (ok(centre)) return centre;
    constexpr int kPerRing = 12;
    for (int ring = 1; ring <= rings; ++ring)
        for (int k = 0; k < kPerRing; ++k) {
            // Every other ring turned half a step, so the points do not line up.
            float a = 2 * engine::kPi * (float(k) + 0.5f * float(ring % 2)) / kPerRing;
            Vec3 p{centre.x + std::cos(a) * step * float(ring),
                   centre.y + std::sin(a) * step * float(ring), 0};
            if (ok(p)) return p;
        }
    return std::nullopt;
}

std::optional<Vec3> RobotFinger::grabPoint(const Object& target) const {
    // A finger feels around the picture, out to 1.8 units, for a part that takes the press.
    return search(target.transform().position(), 12, 0.15f,
                  [this, &target](Vec3 p) { return lands(p, target); });
}

std::optional<Vec3> RobotFinger::aimPoint(const Object& target, std::string_view prefix) const {
    auto* events = engine_->subsystem<engine::EventSystem>();
    if (!events) return std::nullopt;
    auto firstIsTarget = [&](Vec3 p) {
        auto screen = toScreen(p);
        if (!screen) return false;
        // Hits with other names are passed over; the first one with the prefix decides, even if it
        // is not the target.
        for (const engine::RaycastResult& hit : events->raycastAll(*screen))
            if (hit.object && hit.object->name().starts_with(prefix))
                return hit.object.get() == &target;
        return false;
    };
    // Well inside the part that is the target's, so a tool a little off still takes it.
    constexpr float kMargin = 0.1f;
    auto inside = [&](Vec3 p) {
        return firstIsTarget(p) && firstIsTarget(p + Vec3{kMargin, 0, 0}) &&
               firstIsTarget(p - Vec3{kMargin, 0, 0}) && firstIsTarget(p + Vec3{0, kMargin, 0}) &&
               firstIsTarget(p - Vec3{0, kMargin, 0});
    };
    const Vec3 centre = target.transform().position();
    if (auto p = search(centre, 8, 0.08f, inside)) return p;
    // A target too thin to have 0.1 units free on all four sides still gets a point, just without
    // the margin.
    return search(centre, 8, 0.08f, firstIsTarget);
}
