#pragma once
// On a drive car: puts the upgrade steps bought for it in the garage into
// its engine power, top speed and righting force.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class CarController;

class UpgradeLoader : public engine::Behaviour<UpgradeLoader> {
public:
    int carID = 0;
    engine::Handle<CarController> carController;
    // Indexed by the step bought ("Engine", "Speed", "Suspension" + carID); entry 0 is the car
    // as it comes.
    std::vector<float> engineUpgrade, speedUpgrade, rotateUpgrade;

    void start() override;
    const engine::MethodTable& methods() const override;

private:
    // The car's own start sets its power and top speed; the bought steps go on after it.
    engine::Sequence AfterCarStart();
    void apply();
    float at(const std::vector<float>& values, const char* prefix) const;
};
