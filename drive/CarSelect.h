#pragma once
// The garage's car grid: a lock on every car not yet owned; a tap on a car
// buys it, or chooses it once it is owned.
#include "drive/GridMenu.h"
#include "platform/Component.h"

class CarSelect : public engine::Behaviour<CarSelect>, public GridMenu {
public:
    void SetCarID(int num) { id = num; }
    void Buy(int num);
    void Select();

    void start() override;
    const engine::MethodTable& methods() const override;
};
