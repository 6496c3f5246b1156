#pragma once
// "Main": the pairs game's own menu. The big play button leads to the
// missions; beside it how to play and the options; the home button goes back
// to the games. The back key asks whether to leave the application.
namespace engine {
class Engine;
}

namespace content::pairs {

void buildMainMenuScene(engine::Engine& e);

}  // namespace content::pairs
