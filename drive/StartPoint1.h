#pragma once
// The garage menu's demo car: a random template placed here that drives on
// its own with the gas held.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Static.h"

class CarController;

class StartPoint1 : public engine::Behaviour<StartPoint1> {
public:
    inline static engine::Static<engine::Handle<StartPoint1>> instance;

    std::vector<engine::Handle<engine::Object>> cars;  // car templates
    engine::Handle<CarController> playerCar;

    void start() override { LoadCar(); }
    void LoadCar();
    const engine::MethodTable& methods() const override;
};
