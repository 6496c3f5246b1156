#pragma once
// The missions of the pairs game: one object per mission ("Mission-1" ...),
// tagged "Mission", with its title and its levels. The mission list shows
// them as buttons; the board reads the chosen one.

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content::pairs {

// Adds the mission objects under parent and returns how many there are.
int addMissions(engine::Engine& e, engine::Object& parent);

}  // namespace content::pairs
