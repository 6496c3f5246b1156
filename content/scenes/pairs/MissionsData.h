#pragma once
// The missions of the pairs game: one object per mission ("Mission-1" ...),
// tagged "Mission", with its title and its levels. The mission list shows
// them as buttons; the board reads the chosen one.

#include <functional>
#include <string>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content::pairs {

// What a mission's button shows: its picture (art path) and its title.
struct MissionLook {
    std::string name;  // "Mission-1"
    int index;         // from 0
    std::string title;
    std::string picture;
};
// Makes the object of a mission under parent (as a button of the list);
// the mission's components go on it afterwards.
using MakeMission = std::function<engine::Object&(engine::Object& parent, const MissionLook&)>;

// Adds the mission objects under parent and returns how many there are;
// without make they are plain objects.
int addMissions(engine::Engine& e, engine::Object& parent, const MakeMission& make = {});

}  // namespace content::pairs
