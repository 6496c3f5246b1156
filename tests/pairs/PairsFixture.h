#pragma once
// The pairs game driven headless as a child plays it: the real board scene,
// every subsystem but drawing, taps on the cards where they show. Missions
// for a test are made in a little scene of their own, as the mission list
// would hold them, merged with the save file and chosen before the board opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pairs/DataManager.h"
#include "pairs/GameManager1.h"
#include "pairs/GridCell.h"
#include "pairs/Level.h"
#include "platform/testing/Harness.h"

// A whole file's bytes (empty when it cannot be read).
std::string slurp(const std::filesystem::path& p);

class PairsFixture : public ::testing::Test {
protected:
    // Drawn: with the picture, for tests that look at the frame.
    explicit PairsFixture(bool drawn = false) : h(options(drawn)) {}
    static engine::testing::HarnessOptions options(bool drawn = false);
    engine::testing::Harness h;

    engine::Engine& e() { return h.engine(); }
    DataManager& data() { return *DataManager::instance; }
    const std::string& scene();

    // A level of w x h cells whose pairs lie in reading order (0 1 | 2 3 | ...):
    // pairs = -1 fills the grid.
    Level level(int rows, int columns, int timeLimit = 60, int pairs = -1);
    // Builds a scene with Mission-1 ... one per entry, each with
    // the levels given, and merges them with the save file.
    void missions(const std::vector<std::vector<Level>>& levels,
                  DataManager::SerilizationMethod form = DataManager::SerilizationMethod::BINARY);
    // Chooses mission `mission` and level `number`, opens "Game" and lets the board start.
    void play(int mission, int number);
    // missions() with one mission of these levels, then play(1, number).
    void playLevels(const std::vector<Level>& levels, int number = 1);

    // The cards in reading order and what a child sees of them.
    GridCell& card(int index);
    bool faceUp(int index);
    int faceDownCount();
    void tapCard(int index);
    void tap(const std::string& path);
    bool shown(const std::string& path);
    // The clock as it reads ("Time : 42" gives 42).
    int clock();
    // Runs until the clock reads the seconds (it counts down once a second).
    void runUntilClock(int seconds);
    // Waits out the pictures and the turning of the cards.
    void waitForPlay();
    // The one-shot sounds playing now, by clip name.
    std::vector<std::string> sounds();
    int played(const std::string& clip);
    int logCount(const std::string& fragment);
};
