#pragma once
namespace engine {
class Engine;
}
namespace content {
// A small scene that shows the engine at work.
void buildDemoScene(engine::Engine& engine);
}  // namespace content
