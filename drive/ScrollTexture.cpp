/*
 * Takes the car from the start point after a short wait, then adds its speed to a texture offset
 * every frame; until a car is found nothing scrolls.
 */
#include "drive/ScrollTexture.h"

#include "drive/CarController.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/render/RepeatingSprite.h"

namespace {
constexpr float kFindDelay = 0.1f;  // the car is placed by then
}

void ScrollTexture::start() {
    startSequence(FindCar(), "FindCar");
}

engine::Sequence ScrollTexture::FindCar() {
    co_await engine::Wait(kFindDelay);
    if (StartPoint) CarController = StartPoint->playerCar;
}

void ScrollTexture::update() {
    if (!CarController) return;
    CheckSpeed = CarController->speed;
    // Speed 2 with scrollSpeed 0.5 adds 4 per second, so scrollSpeed must not be 0.
    offset += time().deltaTime * CheckSpeed / scrollSpeed;
    if (meshRenderer) meshRenderer->textureOffset = {offset, 0};
}
