#pragma once
// The 22 car models of the wash, built from the art and layout in
// content/art/cars/carK/ and the car table. Each model is an inactive UI tree the vehicle
// stager copies into the bay.
#include <vector>

#include "content/cars/CarTable.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content::cars {

// Builds every model under parent (which sits in a world canvas); index = car index.
std::vector<engine::Object*> buildCarModels(engine::Engine& e, engine::Object& parent);

}  // namespace content::cars
