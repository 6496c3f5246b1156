#pragma once
// What the level table leaves for the board: the entries of the chosen
// mission's levels in number order and the number of the chosen level. The
// table's own building of its entries belongs to the menus.
#include <vector>

#include "pairs/TableLevel.h"
#include "platform/Component.h"
#include "platform/Static.h"

class LevelsTable : public engine::Behaviour<LevelsTable> {
public:
    inline static engine::Static<std::vector<engine::Handle<TableLevel>>> tableLevels;
    inline static engine::Static<int> selectedLevelID{0};
};
