#pragma once
// The hill drive's car templates, one per car index, drawn from the same art
// and layout as the wash's models: a body tagged "Car" on wheel joints, its
// pick-up trigger "CoinTrigger", a centre-of-mass child, dust, exhaust smoke
// and the engine sound. The boat rides a trailer, the plane stands on
// landing gear and the helicopter on a wheeled dolly.
#include <vector>

#include "content/scenes/cars/CarModels.h"
#include "platform/Object.h"

namespace content::drive {

// What the drive needs to know of one car: the table's kind, and its art.
struct DriveCarFacts {
    cars::Kind kind = cars::Kind::Car;
    cars::CarArt art;
};
DriveCarFacts driveCarFacts(engine::Engine& e, int car);

// Art pixels per world unit of the drive's cars.
inline constexpr float kCarPixelsPerUnit = 116;
// Sorting orders on the "Default" layer of the car's parts.
inline constexpr int kOrderCar = 20;

// Builds every template (inactive) under parent; index = car index.
std::vector<engine::Object*> buildDriveCars(engine::Engine& e, engine::Object& parent);

}  // namespace content::drive
