/*
 * Puts a copy of a randomly picked template at this marker through StartPoint::placeCopy, then
 * gives the copy its demo driving values. An empty list or an empty slot ends the attempt without
 * a car.
 */
#include "drive/StartPoint1.h"

#include "drive/CarController.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/Object.h"

void StartPoint1::LoadCar() {
    instance = this;
    if (cars.empty()) return;
    const engine::Handle<engine::Object>& pick = cars[random().range(0, int(cars.size()))];
    if (!pick) return;
    playerCar = StartPoint::placeCopy(*this, *pick);
    // Null when the copy has no first child or that child has no CarController; the copy itself
    // stays in the scene.
    if (!playerCar) return;
    // The car's own start comes after this and puts maxSpeed back to 25.
    playerCar->HoriTemp = 1;
    playerCar->maxSpeed = 30;
    playerCar->cameraDistance = 25;
}

const engine::MethodTable& StartPoint1::methods() const {
    static const auto table = engine::MethodTable::of<StartPoint1>({
        {"LoadCar", &StartPoint1::LoadCar},
    });
    return table;
}
