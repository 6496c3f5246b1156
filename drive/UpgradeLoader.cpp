#include "drive/UpgradeLoader.h"

#include <algorithm>
#include <string>

#include "drive/CarController.h"
#include "drive/EulerGet.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"

void UpgradeLoader::start() {
    if (!carController) return;
    if (carController->hasStarted())
        apply();
    else
        startSequence(AfterCarStart(), "AfterCarStart");
}

engine::Sequence UpgradeLoader::AfterCarStart() {
    co_await engine::Until([this] { return !carController || carController->hasStarted(); });
    apply();
}

float UpgradeLoader::at(const std::vector<float>& values, const char* prefix) const {
    const int step = prefs().getInt(prefix + std::to_string(carID), 0);
    if (values.empty()) return 0;
    // A step beyond the list (more than this car sells) keeps the last one.
    return values[size_t(std::clamp(step, 0, int(values.size()) - 1))];
}

void UpgradeLoader::apply() {
    if (!carController) return;
    // powerTemp is the power each physics step hands the motor, so it carries the engine step.
    if (!engineUpgrade.empty()) carController->powerTemp = at(engineUpgrade, "Engine");
    if (!speedUpgrade.empty()) carController->maxSpeed = at(speedUpgrade, "Speed");
    if (auto* tilt = carController->getComponent<EulerGet>(); tilt && !rotateUpgrade.empty())
        tilt->rotationForce = at(rotateUpgrade, "Suspension");
}

const engine::MethodTable& UpgradeLoader::methods() const {
    static const auto table = engine::MethodTable::of<UpgradeLoader>({
        {"AfterCarStart", &UpgradeLoader::AfterCarStart},
    });
    return table;
}
