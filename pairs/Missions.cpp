/*
 * Calls InitGameData on the DataManager instance, or does nothing without one.
 */
#include "pairs/Missions.h"

#include "pairs/DataManager.h"

void Missions::awake() {
    if (DataManager* data = DataManager::instance.get()) data->InitGameData();
}
