#pragma once
// What the level table leaves for the board: the entries of the chosen
// mission's levels in number order and the number of the chosen level. The
// table's own building of its entries belongs to the menus.
#include <vector>

#include "pairs/TableLevel.h"
#include "platform/Component.h"

class LevelsTable : public engine::Behaviour<LevelsTable> {
public:
    inline static std::vector<engine::Handle<TableLevel>> tableLevels;
    inline static int selectedLevelID = 0;
};
