#pragma once
// The robot player's one finger: it presses, moves and lifts the primary
// pointer through the engine's input queue, exactly as a touch screen would,
// and looks at the screen the way the event system does to find what lies
// under it. Positions are world points (z 0) seen by the main camera.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class RobotFinger {
public:
    explicit RobotFinger(engine::Engine& e) : engine_(&e) {}

    bool down() const { return down_; }
    // Where the finger is (or was last), in the world.
    engine::Vec3 position() const { return position_; }

    // Each queues one pointer event for the next frame. Without a main camera
    // nothing is queued and false is returned.
    bool press(engine::Vec3 world);
    bool moveTo(engine::Vec3 world);
    void lift();
    // Down, a frame, up, a frame.
    engine::Sequence tap(engine::Vec3 world);
    // Down at the first point, then on through the others, a move a frame and
    // framesPerLeg frames to each, held still for holdFrames frames, up.
    // False, with nothing pressed, when there is no main camera.
    engine::Task<bool> drag(std::vector<engine::Vec3> path, int framesPerLeg, int holdFrames = 0);

    // The front thing under a world point, as a press there would hit it.
    engine::Object* frontHit(engine::Vec3 world) const;
    // Whether a press at the world point lands on target or one of its children.
    bool lands(engine::Vec3 world, const engine::Object& target) const;
    // A point near target's position where a press lands on it, searched
    // outward in rings; none if the target cannot be pressed at all.
    std::optional<engine::Vec3> grabPoint(const engine::Object& target) const;
    // A point near target's position where, among everything hit there, the
    // first thing whose name begins with prefix is target: what a tool that
    // looks for "Wax..." under the finger would take. None if there is no such point.
    std::optional<engine::Vec3> aimPoint(const engine::Object& target,
                                         std::string_view prefix) const;
    // A world point on screen, or none when there is no camera.
    std::optional<engine::Vec2> toScreen(engine::Vec3 world) const;

private:
    // The first point, out from centre in rings, that passes the test.
    std::optional<engine::Vec3> search(engine::Vec3 centre, int rings, float step,
                                       const std::function<bool(engine::Vec3)>& ok) const;
    engine::Engine* engine_;
    engine::Vec3 position_{};
    bool down_ = false;
};
