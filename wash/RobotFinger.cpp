/*
 * Plays a finger for automatic touches: world points are turned into screen points through the
 * main camera and pushed as pointer events into the engine's input. One finger exists at a time,
 * and down_ and position_ remember it between press, moveTo and lift. grabPoint and lands ask the
 * event system beforehand which object would take a press.
 */
#include "wash/RobotFinger.h"

#include <cmath>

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

// The point is converted first, so a press that fails for want of a camera leaves the earlier
// touch as it was.
bool RobotFinger::press(Vec3 world) {
    auto screen = toScreen(world);
    if (!screen) return false;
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
    if (auto screen = toScreen(position_))
        engine_->input().pushPointer(engine::PointerAction::Up, *screen);
}

engine::Sequence RobotFinger::tap(Vec3 world) {
    if (!press(world)) co_return;
    // A frame passes between down and up, so the two events are not queued in the same frame.
    co_await engine::NextFrame();
    lift();
    co_await engine::NextFrame();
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

std::optional<Vec3> RobotFinger::grabPoint(const Object& target) const {
    const Vec3 centre = target.transform().position();
    if (lands(centre, target)) return Vec3{centre.x, centre.y, 0};
    // Rings of 12 points, 0.15 world units apart, out to 1.8 units: a finger
    // feels around the picture for a part that takes the press.
    constexpr int kRings = 12, kPerRing = 12;
    constexpr float kStep = 0.15f;
    for (int ring = 1; ring <= kRings; ++ring)
        for (int k = 0; k < kPerRing; ++k) {
            // Odd rings are turned by half a step, 15 degrees, so their points fall between those
            // of the even rings.
            float a = 2 * engine::kPi * (float(k) + 0.5f * float(ring % 2)) / kPerRing;
            Vec3 p{centre.x + std::cos(a) * kStep * float(ring),
                   centre.y + std::sin(a) * kStep * float(ring), 0};
            if (lands(p, target)) return p;
        }
    return std::nullopt;
}
