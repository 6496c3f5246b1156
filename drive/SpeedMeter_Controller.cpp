/*
 * Looks up the car by its tag on each call and turns the needle to its speed, so a speed of 20
 * gives -80 degrees. With no readable car the needle keeps its last angle.
 */
#include "drive/SpeedMeter_Controller.h"

#include "drive/CarController.h"
#include "drive/StartPoint.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

void SpeedMeter_Controller::pointNeedle() {
    if (!StartPoint::isReadCarData) return;
    engine::Object* car = scene().findWithTag("Car");
    auto* controller = car ? car->getComponent<CarController>() : nullptr;
    if (!controller) return;
    CheckSpeedo = controller->speed;
    if (needleTransform)
        needleTransform->transform().setEulerAngles({0, 0, kDegreesPerUnit * CheckSpeedo});
}
