/*
 * Fills in the level grid at the start and answers its buttons, with GridMenu's helpers doing the
 * buying, choosing and lock hiding. SetLevelID sets the id whose ownership Buy and Select test, so
 * it has to come before them.
 */
#include "drive/LevelSelect.h"

#include <string>

#include "drive/GarageKeys.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

void LevelSelect::start() {
    // Written before the locks are handled, so level 0 already counts as owned there.
    prefs().setInt("Level0", garage::kOwned);
    hideOwnedLocks(prefs(), "Level");
    // Stops at the shorter list, so a label without a price keeps its text.
    for (size_t i = 0; i < levelTexts.size() && i < priceList.size(); ++i)
        if (levelTexts[i]) levelTexts[i]->text = std::to_string(priceList[i]);
}

void LevelSelect::Buy(int num) {
    if (garage::owned(prefs(), "Level" + std::to_string(id)))
        choose(prefs(), "SelectedLevel", id);
    else
        buy(prefs(), log(), "Level", num);
}

void LevelSelect::Select() {
    if (garage::owned(prefs(), "Level" + std::to_string(id))) choose(prefs(), "SelectedLevel", id);
}

const engine::MethodTable& LevelSelect::methods() const {
    static const auto table = engine::MethodTable::of<LevelSelect>({
        {"SetLevelID", &LevelSelect::SetLevelID},
        {"Buy", &LevelSelect::Buy},
        {"Select", &LevelSelect::Select},
    });
    return table;
}
