/*
 * Turns pedal events into HoriTemp on the car and keeps the speedometer in step with it. A short
 * coroutine first finds the car through the start point that fits the active scene; until then
 * presses still change the flags, but no car is driven and no number is shown. Gas and brake
 * presses count only while the start point reports a race, and update acts on the flags every
 * frame.
 */
#include "drive/CarInput.h"

#include <cmath>
#include <string>

#include "drive/CarController.h"
#include "drive/SpeedMeter_Controller.h"
#include "drive/StartPoint.h"
#include "drive/StartPoint1.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kFindCarDelay = 0.3f;  // the start point has placed the car by then
}

void CarInput::start() {
    startSequence(FindCar(), "FindCar");
}

engine::Sequence CarInput::FindCar() {
    co_await engine::Wait(kFindCarDelay);
    if (scenes().activeSceneName() == "Main_Menu") {
        if (StartPoint1* demo = StartPoint1::instance.get()) carController = demo->playerCar;
    } else if (StartPoint* start = StartPoint::instance.get()) {
        carController = start->playerCar;
    }
}

void CarInput::Gas() {
    StartPoint* start = StartPoint::instance.get();
    if (!start || !start->isRace) return;
    isSpeedUp = true;
    if (carController) carController->HoriTemp = 1;
    start->IsRacePress = true;
}

void CarInput::Brake() {
    StartPoint* start = StartPoint::instance.get();
    if (!start || !start->isRace) return;
    isSpeedDown = true;
    if (carController) carController->HoriTemp = -1;
}

void CarInput::ReleaseGasBrake() {
    StartPoint* start = StartPoint::instance.get();
    if (!start) return;
    // While isRace is false only IsRacePress is cleared; HoriTemp and isSpeedUp keep their last
    // values.
    if (start->isRace) {
        if (carController) carController->HoriTemp = 0;
        isSpeedUp = false;
    }
    start->IsRacePress = false;
}

bool CarInput::needleBelowRest() const {
    // Clockwise of rest is forward speed: the needle's turn is negative.
    return SpeedMeter_Controller && SpeedMeter_Controller->needleTransform &&
           SpeedMeter_Controller->needleTransform->transform().rotation().z < 0;
}

// factor scales the text only, and mspeed keeps the raw speed. A speed of 12.5 with factor 5 is
// 62.5 and shows as 62.
void CarInput::showSpeed(float factor) {
    if (!carController) return;
    // To the nearest whole number, halves to the even one.
    if (SpeedText)
        SpeedText->text = std::to_string(long(std::nearbyint(carController->speed * factor)));
    mspeed = carController->speed;
}

void CarInput::update() {
    if (isSpeedUp) {
        if (SpeedMeter_Controller) SpeedMeter_Controller->SpeedUp();
        showSpeed(5);
    } else {
        // needleBelowRest also checks the SpeedMeter_Controller handle for null, so the call it
        // guards needs no test of its own.
        if (needleBelowRest()) SpeedMeter_Controller->SpeedRelease();
        showSpeed(7);
    }
    // Comes last so that its number replaces the one above: at speed 10 with the gas released, the
    // text is set to 70 and then to 50.
    if (isSpeedDown) {
        if (needleBelowRest()) SpeedMeter_Controller->SpeedDown();
        if (mspeed > 0) showSpeed(5);
    }
}

const engine::MethodTable& CarInput::methods() const {
    static const auto table = engine::MethodTable::of<CarInput>({
        {"Gas", &CarInput::Gas},
        {"Brake", &CarInput::Brake},
        {"ReleaseGasBrake", &CarInput::ReleaseGasBrake},
        {"FindCar", &CarInput::FindCar},
    });
    return table;
}
