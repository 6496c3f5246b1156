#pragma once
namespace engine {
class Engine;
}
namespace examples {
// The physics at work: a car driving up a hill on its wheel joints and a
// hose rope of hinged segments hanging from its anchor, swinging its nozzle.
void buildPhysicsDemoScene(engine::Engine& engine);
}  // namespace examples
