#pragma once
// The garage's prices and what its upgrades buy, shared by the garage menu
// ("Main_Menu") and the drive's car templates.
#include <array>
#include <vector>

#include "platform/Object.h"

namespace content::drive {

inline constexpr int kGarageStartScore = 1000;  // drive coins of the first visit

// Drive coins of car n (car 0 is owned from the start).
int carPrice(int car);
// Drive coins of level n (level 0 is owned from the start).
int levelPrice(int level);

// The price of each upgrade step, per kind; five steps each.
extern const std::vector<int> kEngineSteps, kFuelSteps, kSuspensionSteps, kSpeedSteps;

// Puts an UpgradeLoader on each template's body (after its CarController),
// so the steps bought in the garage for that car drive with it.
void addUpgradeLoaders(const std::vector<engine::Object*>& templates);

}  // namespace content::drive
