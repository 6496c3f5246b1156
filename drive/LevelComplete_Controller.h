#pragma once
// On the drive's win menu: counts the seconds it has been shown and opens
// the game's store page on request.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Static.h"

class LevelComplete_Controller : public engine::Behaviour<LevelComplete_Controller> {
public:
    inline static engine::Static<engine::Handle<LevelComplete_Controller>> instance;

    float targetTime = 0;  // seconds since it started
    int Sec = 0;           // targetTime to the nearest whole second
    std::string storeUrl;  // the store page (a setting)

    void start() override;
    void update() override;
    void RateUsLoad();
    const engine::MethodTable& methods() const override;
};
