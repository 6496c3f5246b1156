#pragma once
// One entry of the level table, a button: the level's number and the stars
// earned on it. Its children are "Lock", "Stars" ("FirstStar", "SecondStar",
// "ThirdStar") and "LevelTitle". The board plays the chosen entry.
#include "platform/Component.h"
#include "platform/Static.h"

class TableLevel : public engine::Behaviour<TableLevel> {
public:
    enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

    inline static engine::Static<engine::Handle<TableLevel>>
        selectedLevel;  // the level chosen to play

    int ID = -1;  // the level number, from 1
    StarsNumber starsNumber = StarsNumber::ZERO;

    // Taps go to the scene's UIEvents; without a number yet it is read from
    // the name ("Level-3").
    void start() override;
};

using StarsNumber = TableLevel::StarsNumber;
