#pragma once
namespace engine {
class Engine;
}
namespace examples {
// A small scene that shows the engine at work.
void buildDemoScene(engine::Engine& engine);
}  // namespace examples
