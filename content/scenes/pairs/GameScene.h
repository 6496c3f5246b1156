#pragma once
// The pairs board "Game": the grid of cards, the clock, the mission and level
// titles, the next, back, refresh and menu buttons, the win dialog with its
// three stars and the time-out dialog.
namespace engine {
class Engine;
}

namespace content::pairs {

void buildGameScene(engine::Engine& e);

}  // namespace content::pairs
