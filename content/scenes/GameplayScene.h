#pragma once
namespace engine {
class Engine;
}
namespace content {
// "Gameplay": the wash bay with its two button rows, tools, car and help hand.
void buildGameplayScene(engine::Engine& e);
}  // namespace content
