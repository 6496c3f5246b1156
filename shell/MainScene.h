#pragma once
// The home screen's truck loop: a truck drawn at random drives in and
// stops, plays its standing animation, drives out (when that animation
// calls anime_fun0) and comes back as another truck.
#include <vector>

#include "platform/Component.h"

class MainScene : public engine::Behaviour<MainScene> {
public:
    engine::Handle<engine::Object> objmove;                    // the moving carrier
    std::vector<engine::Handle<engine::Object>> listoftruck;   // bodies, one shown
    std::vector<engine::Handle<engine::Object>> listofwheel;   // spin while moving
    std::vector<engine::Handle<engine::Object>> listofthings;  // [0]: the standing animation
    int value = 0;                                             // the truck shown

    void start() override;
    void truck_move();
    void anime_fun0();
    void movefun();
    void movefun2();
    const engine::MethodTable& methods() const override;

private:
    void spinWheels();
    void stopWheels();
};
