#pragma once
// Marks where the drive's car is placed, and places it: a copy of the
// template of the car last chosen for the wash ("selectv").
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Static.h"

class CarController;

class StartPoint : public engine::Behaviour<StartPoint> {
public:
    inline static engine::Static<engine::Handle<StartPoint>> instance;  // the last one made
    inline static engine::Static<bool> isReadCarData{false};  // the speedometer may read the car

    std::vector<engine::Handle<engine::Object>> cars;  // templates by the wash's car index
    engine::Handle<CarController> playerCar;           // on the placed car's body
    bool isRace = false;                               // the pedals are live
    bool IsRacePress = false;                          // the gas is held (nobody reads it)

    void awake() override;
    void start() override;

    // Copies a car template to where marker stands and wakes it there; the
    // CarController on the copy's first child (its body), if it has one.
    static CarController* placeCopy(const engine::Component& marker, const engine::Object& model);
};
