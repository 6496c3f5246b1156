#pragma once
namespace engine {
class Engine;
}
namespace content {
// "Splash": the title screen; its bar fills in two steps and opens the home screen.
void buildSplashScene(engine::Engine& e);
}  // namespace content
