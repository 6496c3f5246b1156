/*
 * Fills the level table when it awakes: reads the selected mission's LevelsManager, copies
 * levelTemplate once per level, numbers the copies from 1 and lets SettingUpLevel open those that
 * DataManager's progress marks as unlocked. The entries are kept in the static tableLevels. A
 * mission played as one level also sets selectedLevel and selectedLevelID and asks UIEvents to
 * load the game scene at once.
 */
#include "pairs/LevelsTable.h"

#include "pairs/DataManager.h"
#include "pairs/LevelsManager.h"
#include "pairs/Mission.h"
#include "pairs/UIEvents.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LevelsTable::awake() {
    // The list is static, so it is emptied before the early returns; otherwise a failed set-up
    // would leave the entries of an earlier table in it.
    tableLevels.clear();
    Mission* mission = Mission::selectedMission.get();
    LevelsManager* levels = mission ? mission->levelsManagerComponent.get() : nullptr;
    if (!levels) {
        log().warning("Make sure you selected a mission");
        return;
    }
    if (!levelTemplate || !levelTemplate->getComponent<TableLevel>()) {
        log().error("The level table has no entry to copy");
        return;
    }
    const bool hasLevels = !levels->levels.empty();
    // A single-level mission gets one entry even if its levels list is empty; otherwise three
    // levels give entries 1, 2 and 3.
    const int count = levels->singleLevel ? 1 : int(levels->levels.size());
    if (count == 0) log().info("There are no Levels in this Mission");
    for (int n = 1; n <= count; ++n) {
        engine::Object& copy = scene().instantiate(*levelTemplate, levelsParent.get());
        auto* entry = copy.getComponent<TableLevel>();
        entry->ID = n;
        copy.setName("Level-" + std::to_string(n));
        copy.transform().setLocalPosition({0, 0, 0});
        copy.transform().setLocalScale({1, 1, 1});
        copy.setActive(true);
        SettingUpLevel(*entry, n);
        tableLevels.push_back(entry);
    }
    log().info(hasLevels ? "New levels have beeen created" : "There are no Levels in this Mission");

    if (levels->singleLevel && !tableLevels.empty()) {
        TableLevel::selectedLevel = tableLevels.front();
        // The board plays the level of this number: without it, a number left
        // from another mission would leave the board empty.
        selectedLevelID = tableLevels.front()->ID;
        if (auto* events = scene().findObjectOfType<UIEvents>()) events->LoadGameScene();
        return;
    }
    if (engine::Object* title = scene().find("TopTitle"))
        if (auto* text = title->getComponent<engine::Text>())
            text->text = mission->missionTitle.empty() ? "Mission Title" : mission->missionTitle;
}

// Opens an entry copied from the locked template. It changes only what an unlocked level needs, so
// every early return, whether progress is missing or the level is locked, leaves the template's
// look.
void LevelsTable::SettingUpLevel(TableLevel& entry, int n) {
    DataManager* data = DataManager::instance.get();
    Mission* mission = Mission::selectedMission.get();
    DataManager::MissionData* progress =
        data && mission ? DataManager::FindMissionDataById(mission->ID, &data->filterdMissionsData)
                        : nullptr;
    if (!progress) {
        log().info("Null MissionData");
        return;
    }
    DataManager::LevelData* level = progress->FindLevelDataById(n);
    if (!level) {
        log().info("Null LevelData");
        return;
    }
    if (level->isLocked) return;  // the template's locked look stays
    engine::Object& o = entry.object();
    if (auto* button = o.getComponent<engine::Button>()) button->interactable = true;
    if (engine::Object* stars = o.find("Stars")) stars->setActive(true);
    if (engine::Object* lock = o.find("Lock")) lock->setActive(false);
    if (engine::Object* title = o.find("LevelTitle")) {
        title->setActive(true);
        if (auto* text = title->getComponent<engine::Text>()) text->text = std::to_string(n);
    }
    entry.starsNumber = level->starsNumber;
    // With two stars k is 2: the images at 0 and 1 get starOn and the one at 2 gets starOff.
    const int k = int(level->starsNumber);
    const char* names[] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
    for (int i = 0; i < 3; ++i)
        if (engine::Object* star = o.find(names[i]))
            if (auto* image = star->getComponent<engine::Image>())
                image->sprite = i < k ? starOn : starOff;
}
