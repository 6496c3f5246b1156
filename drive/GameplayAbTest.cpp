/*
 * Switches two scene objects in opposite ways from one saved key; a missing key gives the default.
 */
#include "drive/GameplayAbTest.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"

void GameplayAbTest::start() {
    const bool variant = prefs().getInt("GamePlayDv", 0) == 1;
    if (AbTest_Data) AbTest_Data->setActive(variant);
    if (Default_Data) Default_Data->setActive(!variant);
}
