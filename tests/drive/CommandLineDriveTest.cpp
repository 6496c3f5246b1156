// The executable's drive hooks: --car chooses the drive's car as the car
// selection does, and --autoplay puts the robot driver in a drive.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/testing/Harness.h"

namespace {

TEST(DriveCommandLine, ACarGivenIsStoredForTheDriveAndTheRobotDrivesIt) {
    engine::testing::TempDir dir;
    const std::string cmd = std::string(CARWASH_BINARY) +
                            " --headless --size 320x180 --scene Level0 --car 5 --autoplay"
                            " --seconds 1 --print-prefs --data-dir " +
                            dir.path().string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("selectv=5\n"), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay: drive begins car=5 track="), std::string::npos) << out;
}

}  // namespace
