#include "drive/StartPoint.h"

#include <string>

#include "drive/CarController.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"

void StartPoint::awake() {
    instance = this;
}

void StartPoint::start() {
    int car = prefs().getInt("selectv", 0);
    if (car < 0 || car >= int(cars.size()) || !cars[car]) {
        // A stored index this scene has no car for must not leave the run without one.
        log().warning("StartPoint: no drive car " + std::to_string(car) + ", driving car 0");
        car = 0;
        if (cars.empty() || !cars[0]) return;
    }
    playerCar = placeCopy(*this, *cars[car]);
    isRace = true;
    IsRacePress = true;
    isReadCarData = true;
}

CarController* StartPoint::placeCopy(const engine::Component& marker, const engine::Object& model) {
    // The templates wait inactive, so the copy wakes only once it stands here.
    engine::Object& copy = marker.scene().instantiate(model);
    copy.transform().setPosition(marker.transform().position());
    copy.transform().setLocalEulerAngles(marker.transform().eulerAngles());
    copy.setActive(true);
    return copy.childCount() > 0 ? copy.child(0)->getComponent<CarController>() : nullptr;
}
