// The robot's road from launch through every game to the car selection, by touch only.
#include "ShellFixture.h"
#include "balloons/Baloon_Handler.h"
#include "platform/ui/Text.h"
#include "robot/BalloonPlayer.h"
#include "robot/DrivePlayer.h"
#include "robot/LaunchPlayer.h"
#include "robot/PairsPlayer.h"
#include "wash/ScrollRectSnapController.h"
#include "wash/SelectCar.h"

namespace {
// The number after key= in the first log line that starts with line; -1 without one.
int logged(const engine::Log& log, const std::string& line, const std::string& key) {
    for (const engine::LogLine& l : log.captured()) {
        if (!l.text.starts_with(line)) continue;
        const size_t at = l.text.find(" " + key + "=");
        if (at != std::string::npos) return std::atoi(l.text.c_str() + at + key.size() + 2);
    }
    return -1;
}
}  // namespace

TEST_F(ShellFixture, TheRobotGoesFromLaunchThroughTheRewardBalloonsPairsAndADriveToTheCars) {
    LaunchPlayer& robot = LaunchPlayer::addTo(e());
    DrivePlayer::addTo(e());
    BalloonPlayer& balloons = BalloonPlayer::addTo(e());
    PairsPlayer& pairs = PairsPlayer::addTo(e());
    ASSERT_TRUE(h.load(content::firstScene()));
    ASSERT_TRUE(reach("Splash", 10)) << "the notice was accepted";
    EXPECT_EQ(prefs().getInt("pp"), 1);
    ASSERT_TRUE(reach("MainScene"));
    ASSERT_TRUE(reach("Main_Selection", 5)) << "Play was tapped";
    // The first start ever: day 1's reward is due and collected.
    ASSERT_TRUE(h.runUntil([&] { return prefs().getInt("Score") == 10; }, 3));
    EXPECT_EQ(h.component<engine::Text>("CoinDisplay/Coin_Text")->text, "10");
    ASSERT_TRUE(reach("Balloons", 6)) << "the balloon game was opened";
    ASSERT_TRUE(h.runUntil([&] { return balloons.gamesDone == 1; }, 70));
    const int coins = Baloon_Handler::instance->EarnCoin;
    ASSERT_TRUE(reach("Main_Selection", 5)) << "home from the result panel";
    ASSERT_TRUE(reach("PairsLogo", 5)) << "the pairs game was opened";
    for (const char* screen : {"Main", "Missions", "Levels", "Game"})
        ASSERT_TRUE(reach(screen, 6)) << screen;
    ASSERT_TRUE(h.runUntil([&] { return pairs.levelsDone == 1; }, 30));
    EXPECT_TRUE(h.log().contains("autoplay: pairs level done mission=1 level=1"));
    ASSERT_TRUE(reach("Levels", 6)) << "back to the level table from the win dialog";
    ASSERT_TRUE(reach("Mini_GamesSelection", 5)) << "home to the games";
    ASSERT_TRUE(reach("Main_Menu", 5)) << "the hill drive's garage was opened";
    h.step(3);  // it has started, and loaded itself once more
    EXPECT_EQ(prefs().getInt("Coins"), 1000) << "the garage's first gift";
    ASSERT_TRUE(reach("Level0", 15)) << "an owned car and level, then start";
    const int bought = logged(h.log(), LaunchPlayer::kGarageLine, "bought");
    EXPECT_GT(bought, 0) << "one engine step";
    ASSERT_TRUE(reach("SelectCar", 150)) << "the drive's win menu leads to the cars";
    const int driven = logged(h.log(), DrivePlayer::kDoneLine, "coins");
    ASSERT_GE(driven, 0) << "the drive reached its finish";
    // The win menu pays 50 more drive coins.
    EXPECT_EQ(prefs().getInt("Coins"), 1000 - bought + driven + 50);
    const int score = 10 + coins + driven;  // drive coins count game-wide too
    const std::string line = LaunchPlayer::kCoinsLine + std::to_string(score);
    EXPECT_TRUE(h.runUntil([&] { return h.log().contains(line); }, 0.5)) << line;
    ASSERT_TRUE(h.runUntil([&] { return robot.swipes == 1; }, 3));
    h.runFor(1.5);
    EXPECT_GE(SelectCar::instance->scrol->currentCharacter, 1);
    EXPECT_EQ(prefs().getInt("selectv"), SelectCar::instance->scrol->currentCharacter);
    EXPECT_EQ(SelectCar::ActiveItemNo, 0) << "the car itself is the wash robot's to tap";
    h.restart();
    EXPECT_EQ(prefs().getInt("Score"), score) << "kept for the next run";
}

TEST_F(ShellFixture, TheRobotReadsTheCoinsEachTimeItComesBack) {
    LaunchPlayer::addTo(e());
    SelectCar::CollectedStars = 9;
    ASSERT_TRUE(h.load("SelectCar"));
    EXPECT_TRUE(h.runUntil([&] { return h.log().contains("autoplay: coins 9"); }, 1));
}

TEST_F(ShellFixture, TheRobotLeavesTheRatePopupAlone) {
    LaunchPlayer::addTo(e());
    prefs().setInt("pop", 7);
    ASSERT_TRUE(h.load("Main_Selection"));
    EXPECT_TRUE(reach("Balloons", 6)) << "past the reward and the popup to the first game";
    EXPECT_EQ(prefs().getInt("rate"), 0);
}
