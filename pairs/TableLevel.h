#pragma once
// One entry of the level table: a level's number and the stars earned on it.
// The board plays the chosen entry; the table that shows the entries with
// their locks and stars is the menus' part.
#include "platform/Component.h"
#include "platform/Static.h"

class TableLevel : public engine::Behaviour<TableLevel> {
public:
    enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

    inline static engine::Static<engine::Handle<TableLevel>>
        selectedLevel;  // the level chosen to play

    int ID = -1;  // the level number, from 1
    StarsNumber starsNumber = StarsNumber::ZERO;
};

using StarsNumber = TableLevel::StarsNumber;
