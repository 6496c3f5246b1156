#pragma once
// Every scene of the game, registered by name with its builder.
#include <string>

namespace engine {
class Engine;
}

namespace content {

void registerScenes(engine::Engine& engine);
// The scene the game starts in.
std::string firstScene();

}  // namespace content
