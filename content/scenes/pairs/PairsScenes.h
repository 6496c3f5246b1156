#pragma once
// The scenes of the pairs game, registered by name: its title "PairsLogo",
// "Main", "Missions", "Levels", "Game", "HowToPlay" and "Options".
#include <string>
#include <vector>

namespace engine {
class SceneLoader;
}

namespace content::pairs {

void registerPairsScenes(engine::SceneLoader& scenes);
// Their names: the pairs game's music plays in these.
const std::vector<std::string>& sceneNames();

}  // namespace content::pairs
