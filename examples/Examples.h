#pragma once
// The developer scenes: engine demos and the car gallery. They are not part
// of the game's scene graph; the executable registers them so that
// `--scene Demo`, `--scene PhysicsDemo` and `--scene CarGallery` open them.

namespace engine {
class Engine;
}

namespace examples {

void registerExamples(engine::Engine& engine);

}  // namespace examples
