#pragma once
// The 22 car models of the wash, built from the art and layout in
// content/art/cars/carK/ and the car table. Each model is an inactive UI tree the vehicle
// stager copies into the bay.
#include <string>
#include <vector>

#include "content/cars/CarTable.h"
#include "content/scenes/cars/CarLayout.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content::cars {

// The art of one car: its layout and the asset folder of its pictures. A car
// without usable art of its own borrows car 0's, tinted (with one warning).
struct CarArt {
    CarLayout layout;
    std::string folder;  // asset folder: "art/cars/carK"
    engine::Color tint = engine::Color::white();
    bool borrowed = false;  // car 0's art standing in
};
CarArt findArt(engine::Engine& e, int car);

// Builds every model under parent (which sits in a world canvas); index = car index.
std::vector<engine::Object*> buildCarModels(engine::Engine& e, engine::Object& parent);
// Builds the model of car k alone (its art is all that is loaded); null for no such car.
engine::Object* buildCarModel(engine::Engine& e, engine::Object& parent, int car);

}  // namespace content::cars
