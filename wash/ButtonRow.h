#pragma once
// Keeps a row of tool buttons centred and evenly spaced when it is shown, so
// the buttons of actions this car does not need leave no gaps.
#include "platform/Component.h"

class ButtonRow : public engine::Behaviour<ButtonRow> {
public:
    float spacing = 235;  // canvas units between button centres
    void onEnable() override;
};
