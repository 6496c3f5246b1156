#pragma once
// The hill drive's run: the car of the last wash on one of two tracks, with
// its pedals, jump and horn, distance and coins, pause menu and win menu.
// Registered as "Level0" .. "Level9", the names the garage loads.
#include <string>

#include "platform/Object.h"

namespace content::drive {

inline constexpr int kDriveLevels = 10;
std::string levelName(int n);  // "Level" + n

// The sky and two rows of hills (far, near) under parent, the rows' heights
// given; the drive scrolls the rows with the car, the garage's demo leaves them.
struct Backdrop {
    engine::Object* far = nullptr;
    engine::Object* near = nullptr;
};
Backdrop addSkyAndHills(engine::Engine& e, engine::Object& parent, float farY, float nearY);

void buildDriveScene(engine::Engine& e);
void registerDriveScenes(engine::Engine& e);

}  // namespace content::drive
