#pragma once
// The hill drive's garage, scene "Main_Menu": a demo car driving on its own
// along the bottom, and over it the menus: play, the car picker, the level
// picker (each with a grid of all), the upgrade screen that starts the drive,
// the settings panel and the coin shop.
#include "platform/Object.h"

namespace content::drive {

void buildGarageScene(engine::Engine& e);
void registerGarageScene(engine::Engine& e);

}  // namespace content::drive
