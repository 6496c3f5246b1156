/*
 * Adds up frame times into a running clock with a whole-second copy, and opens the configured
 * store page when RateUsLoad is called.
 */
#include "drive/LevelComplete_Controller.h"

#include <cmath>

#include "platform/Engine.h"

void LevelComplete_Controller::start() {
    instance = this;
}

void LevelComplete_Controller::update() {
    targetTime += time().deltaTime;
    // In the default rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
    Sec = int(std::nearbyint(targetTime));
}

void LevelComplete_Controller::RateUsLoad() {
    if (storeUrl.empty()) {
        log().warning("LevelComplete_Controller: no store page set");
        return;
    }
    engine().services().openURL(storeUrl);
}

const engine::MethodTable& LevelComplete_Controller::methods() const {
    static const auto table = engine::MethodTable::of<LevelComplete_Controller>({
        {"RateUsLoad", &LevelComplete_Controller::RateUsLoad},
    });
    return table;
}
