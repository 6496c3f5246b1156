#pragma once
namespace engine {
class Engine;
}
namespace examples {
// "CarGallery": the 22 car models side by side, dirty and with flat tyres, for
// looking at the car art.
void buildCarGalleryScene(engine::Engine& engine);
}  // namespace examples
