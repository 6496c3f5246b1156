#pragma once
namespace engine {
class Engine;
}
namespace content {
// "SelectCar": the carousel of cars, the coins and the way into the wash.
void buildSelectCarScene(engine::Engine& e);
}  // namespace content
