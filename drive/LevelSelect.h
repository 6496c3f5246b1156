#pragma once
// The garage's level grid: a lock and a price on every level not yet owned;
// a tap on a level buys it, or chooses it once it is owned.
#include "drive/GridMenu.h"
#include "platform/Component.h"

class LevelSelect : public engine::Behaviour<LevelSelect>, public GridMenu {
public:
    void SetLevelID(int num) { id = num; }
    void Buy(int num);
    void Select();

    void start() override;
    const engine::MethodTable& methods() const override;
};
