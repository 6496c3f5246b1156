#pragma once
// The level table of "Levels": one entry per level of the chosen mission, in
// number order, each showing its lock or its number and stars. A mission
// played as one level goes straight on to the board. The entries are kept
// for the board, with the number of the chosen level.
#include <memory>
#include <vector>

#include "pairs/TableLevel.h"
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Sprite;
}

class LevelsTable : public engine::Behaviour<LevelsTable> {
public:
    inline static engine::Static<std::vector<engine::Handle<TableLevel>>> tableLevels;
    inline static engine::Static<int> selectedLevelID{0};

    engine::Handle<engine::Object> levelsParent;  // the entries go under it
    std::shared_ptr<engine::Sprite> starOn, starOff;
    engine::Handle<engine::Object> levelTemplate;  // an entry with the locked look, inactive

    void awake() override;
    void SettingUpLevel(TableLevel& entry, int n);
};
