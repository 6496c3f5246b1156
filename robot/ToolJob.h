#pragma once
// What the robot player knows about each tool of the wash, read only from
// the scene and the tools' public progress fields: which object a finger
// grabs, which part of the tool must reach the dirt, where the dirt still
// is, and when the tool is busy on its own. The robot moves a finger; the
// tools and the wash controller do the rest.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"

// One piece of the car that still needs the tool.
struct RobotTarget {
    std::string name;
    engine::Vec3 position;                  // world
    engine::Handle<engine::Object> object;  // the piece itself, when it is a scene object
};

struct ToolJob {
    enum class Kind {
        Drag,   // the finger moves the tool over the car
        Watch,  // the button starts the tool and it works by itself
    };
    Kind kind = Kind::Drag;
    const char* tool = "";                // for the log
    engine::Handle<engine::Object> grab;  // what the finger presses and moves
    // The part of the tool that must reach a target (world): where the tool
    // works (its jet's end, its air, its tip); empty when that is the finger.
    std::function<engine::Vec3()> probe;
    // What is left for the tool, in no particular order.
    std::function<std::vector<RobotTarget>()> targets;
    float reach = 0.2f;  // world units between probe and target that count as there
    // Set for tools that take the first thing of this name under their
    // working point: the robot aims where its target is that first thing,
    // not merely at its middle (pieces of dirt overlap).
    const char* hitPrefix = nullptr;
    float dwell = 6;  // seconds on one target before the robot tries another
    // The tool works by itself (a pump locked on, the shears cutting): hands off.
    std::function<bool()> busy;
    // Let go while busy: grabbing a locked pump again would pull it off.
    bool liftWhileBusy = false;
    // The tool is on screen and usable.
    std::function<bool()> shown;
};

// The job of action 1..11 in the wash scene that is loaded; none when the
// scene lacks that tool (the tool has not been built into it).
std::optional<ToolJob> toolJob(engine::Engine& e, int action);
