#pragma once
namespace engine {
class Engine;
}
namespace content {
// "Main_Selection": the hub with one big button per game.
void buildMainSelectionScene(engine::Engine& e);
}  // namespace content
