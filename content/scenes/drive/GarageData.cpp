#include "content/scenes/drive/GarageData.h"

#include "drive/CarController.h"
#include "drive/UpgradeLoader.h"
#include "platform/Object.h"

namespace content::drive {

const std::vector<int> kEngineSteps{100, 200, 350, 550, 800};
const std::vector<int> kFuelSteps{80, 160, 280, 450, 650};
const std::vector<int> kSuspensionSteps{90, 180, 300, 480, 700};
const std::vector<int> kSpeedSteps{120, 240, 400, 600, 900};

namespace {
// Entry 0 is the car as it comes (its own start's power 2500 and top speed
// 25, the righting torque 160); each step adds to it. Power is the motor's
// target in degrees a second: 2500 turns the drive's wheels at about 21
// units a second, so the engine steps lift the speed and the speed steps
// lift the limit the engine can reach.
const std::vector<float> kPower{2500, 2750, 3000, 3250, 3500, 3800};
const std::vector<float> kTopSpeed{25, 27, 29, 31, 33, 36};
const std::vector<float> kRighting{160, 200, 240, 280, 320, 380};
}  // namespace

int carPrice(int car) {
    return car == 0 ? 0 : 150 + 50 * car;
}

int levelPrice(int level) {
    return level == 0 ? 0 : 100 * level;
}

void addUpgradeLoaders(const std::vector<engine::Object*>& templates) {
    for (size_t car = 0; car < templates.size(); ++car) {
        engine::Object* t = templates[car];
        if (!t || t->childCount() == 0) continue;
        engine::Object& body = *t->child(0);
        auto* controller = body.getComponent<CarController>();
        if (!controller) continue;
        auto& loader = body.addComponent<UpgradeLoader>();
        loader.carID = int(car);
        loader.carController = controller;
        loader.engineUpgrade = kPower;
        loader.speedUpgrade = kTopSpeed;
        loader.rotateUpgrade = kRighting;
    }
}

}  // namespace content::drive
