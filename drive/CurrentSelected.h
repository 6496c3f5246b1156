#pragma once
// One item of a garage grid's scrolling list: while it passes the list's
// centre mark, it tells the grid that it is the chosen item.
#include "platform/Component.h"
#include "platform/Object.h"

class CarSelect;
class LevelSelect;

class CurrentSelected : public engine::Behaviour<CurrentSelected> {
public:
    int id = 0;  // the item's number
    engine::Handle<engine::Object> centerPoint;
    // From the centre mark, in the canvas's own units (a screen of 1920 x 1080).
    float Dist = 0;
    engine::Handle<::CarSelect> carSelect;      // may be none
    engine::Handle<::LevelSelect> levelSelect;  // may be none

    void update() override;
};
