#pragma once
// The hill drive's run: the car of the last wash on one of two tracks, with
// its pedals, jump and horn, distance and coins, pause menu and win menu.
// Registered as "Level0" .. "Level9", the names the garage loads.
#include <string>

#include "platform/Object.h"

namespace content::drive {

inline constexpr int kDriveLevels = 10;
std::string levelName(int n);  // "Level" + n

void buildDriveScene(engine::Engine& e);
void registerDriveScenes(engine::Engine& e);

}  // namespace content::drive
