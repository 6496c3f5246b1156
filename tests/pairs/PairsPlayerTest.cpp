// The pairs robot wins the board by touch, and a second run of the game on
// the same data folder starts with the stars it earned; the game's own
// command line does the same.
#include <cstdlib>
#include <fstream>

#include "PairsFixture.h"
#include "platform/Engine.h"
#include "robot/PairsPlayer.h"

using namespace engine;

namespace {

class PairsRobot : public PairsFixture {
protected:
    // Looks for a piece of a line in the captured log, so the tests follow the robot through what
    // it reports and not through its state.
    bool logged(const std::string& line) { return h.log().contains(line); }
};

TEST_F(PairsRobot, WinsTheFirstLevelAndASecondRunKeepsItsStars) {
    PairsPlayer::addTo(e());
    ASSERT_TRUE(h.load("Game"));
    ASSERT_TRUE(h.runUntil([&] { return logged(PairsPlayer::kDoneLine); }, 20));
    EXPECT_TRUE(logged("autoplay: pairs level begins mission=1 level=1 stars=0"));
    EXPECT_TRUE(logged("autoplay: pairs level done mission=1 level=1 stars=3"));
    EXPECT_EQ(logCount("Not a pair"), 0) << "it saw every picture before the cards turned";
    ASSERT_TRUE(h.runUntil([&] { return logged("level begins mission=1 level=2"); }, 6))
        << "and it plays on";

    // The first run began with stars=0 and ended with stars=3, so a begin line with stars=3 after
    // the restart must take its count from the data folder. The robot is added again before the
    // scene loads, as in the first run.
    h.restart();
    PairsPlayer::addTo(e());
    ASSERT_TRUE(h.load("Game"));
    ASSERT_TRUE(h.runUntil([&] { return logged(PairsPlayer::kBeginLine); }, 5));
    EXPECT_TRUE(logged("autoplay: pairs level begins mission=1 level=1 stars=3"));
}

TEST_F(PairsRobot, AWrongGuessIsRememberedWhenThePicturesWereMissed) {
    Level mixed = level(2, 3);  // pairs on cells 0 5 | 1 4 | 2 3
    for (int k = 0; k < 3; ++k) {
        mixed.pairs[size_t(k)].firstElement.index = k;
        mixed.pairs[size_t(k)].secondElement.index = 5 - k;
    }
    playLevels({mixed});
    waitForPlay();  // the robot arrives after the pictures have turned
    PairsPlayer::addTo(e()).reactionSeconds = 0.2f;
    ASSERT_TRUE(h.runUntil([&] { return logged(PairsPlayer::kDoneLine); }, 30));
    EXPECT_GE(logCount("Not a pair"), 1) << "it had to guess";
    // Together with the check above this means exactly one miss: none would mean the robot had
    // seen the pictures, and a second would mean it forgot a card it had turned.
    EXPECT_EQ(logCount("Not a pair"), 1) << "and what it saw, it kept";
}

TEST(PairsCommandLine, AutoplayWinsALevelAndTheNextRunStartsWithItsStars) {
    engine::testing::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    // Runs the real program once through the shell and returns its log text. A log that was never
    // written reads as an empty string, so the searches below fail too. Each run gets its own log
    // file, or the first run's lines could satisfy the second search; only the data folder is
    // shared.
    auto run = [&](const std::string& log) {
        const std::string cmd = std::string(CARWASH_BINARY) +
                                " --headless --scene Game --autoplay --seconds 9 --size 320x180"
                                " --data-dir " +
                                data + " --log " + log + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string first = run((dir.path() / "first.log").string());
    EXPECT_NE(first.find("autoplay: pairs level done mission=1 level=1 stars=3"),
              std::string::npos);
    const std::string second = run((dir.path() / "second.log").string());
    EXPECT_NE(second.find("autoplay: pairs level begins mission=1 level=1 stars=3"),
              std::string::npos);
}

}  // namespace
