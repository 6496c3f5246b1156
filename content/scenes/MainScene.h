#pragma once
namespace engine {
class Engine;
}
namespace content {
// "MainScene": the home screen with the truck loop, Play, mute and settings.
void buildMainScene(engine::Engine& e);
}  // namespace content
