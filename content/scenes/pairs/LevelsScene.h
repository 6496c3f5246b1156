#pragma once
// "Levels": the level table of the chosen mission, one card per level in a
// row; a locked level is a dimmed card with a padlock, an open one shows its
// number and the stars earned on it.
namespace engine {
class Engine;
}

namespace content::pairs {

void buildLevelsScene(engine::Engine& e);

}  // namespace content::pairs
