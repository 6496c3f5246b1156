#pragma once
// A backdrop of the drive that scrolls with the car: its repeating texture
// moves by the car's speed, forward or back, and stands when the car does.
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class RepeatingSprite;
}

class CarController;
class StartPoint;

class ScrollTexture : public engine::Behaviour<ScrollTexture> {
public:
    float scrollSpeed = 0.5f;  // car speed per repeat a second
    engine::Handle<::StartPoint> StartPoint;
    engine::Handle<engine::RepeatingSprite> meshRenderer;

    void start() override;
    void update() override;

    float textureOffset() const { return offset; }

private:
    engine::Sequence FindCar();
    float offset = 0;
    float CheckSpeed = 0;
    engine::Handle<::CarController> CarController;
};
