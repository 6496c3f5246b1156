// The game's command line: --car K washes car K straight away; without it
// no car is chosen and the bay keeps its placeholder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/Harness.h"

namespace {

std::string runWash(const std::string& carFlag) {
    engine::testing::TempDir dir;
    const auto log = dir.path() / "log.txt";
    const std::string cmd = std::string(CARWASH_BINARY) +
                            " --headless --scene Gameplay --seconds 0.1 --size 480x270 " + carFlag +
                            " --data-dir " + (dir.path() / "data").string() + " --log " +
                            log.string() + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return "\n" + text.str();
}

TEST(CarFlag, PlacesTheChosenCarInTheBay) {
    const std::string log = runWash("--car 15");
    // The stager writes the index of the car it places.
    EXPECT_NE(log.find("\n15\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("no model for car"), std::string::npos) << log;
}

TEST(CarFlag, WithoutItNoCarIsChosen) {
    const std::string log = runWash("");
    EXPECT_NE(log.find("no model for car -1"), std::string::npos) << log;
}

}  // namespace
