// The robot's road from launch to the car selection, by touch only.
#include "ShellFixture.h"
#include "balloons/Baloon_Handler.h"
#include "platform/ui/Text.h"
#include "robot/BalloonPlayer.h"
#include "robot/LaunchPlayer.h"
#include "robot/PairsPlayer.h"
#include "wash/ScrollRectSnapController.h"
#include "wash/SelectCar.h"

// Plays the whole road with three robots attached to one engine, while the test itself taps
// nothing. It only waits for each scene in turn and reads the robots' counters, the stored
// preferences and the log. The robots are added before the first scene loads, so they are there
// from the first frame on. Coins run through the whole test: 10 from the daily reward plus the
// balloon game's earnings must appear in the log at the car selection and again after a restart.
TEST_F(ShellFixture, TheRobotGoesFromLaunchThroughTheRewardABalloonGameAndAPairsLevelToTheCars) {
    LaunchPlayer& robot = LaunchPlayer::addTo(e());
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
    // Read while the balloon game is still the open scene. A game that earned 6 coins must later
    // give a logged line ending in 16 and a stored Score of 16.
    const int coins = Baloon_Handler::instance->EarnCoin;
    ASSERT_TRUE(reach("Main_Selection", 5)) << "home from the result panel";
    ASSERT_TRUE(reach("PairsLogo", 5)) << "the pairs game was opened";
    for (const char* screen : {"Main", "Missions", "Levels", "Game"})
        ASSERT_TRUE(reach(screen, 6)) << screen;
    ASSERT_TRUE(h.runUntil([&] { return pairs.levelsDone == 1; }, 30));
    EXPECT_TRUE(h.log().contains("autoplay: pairs level done mission=1 level=1"));
    ASSERT_TRUE(reach("Levels", 6)) << "back to the level table from the win dialog";
    ASSERT_TRUE(reach("Mini_GamesSelection", 5)) << "home to the games";
    ASSERT_TRUE(reach("SelectCar", 5)) << "the car wash was opened";
    const std::string line = LaunchPlayer::kCoinsLine + std::to_string(10 + coins);
    EXPECT_TRUE(h.runUntil([&] { return h.log().contains(line); }, 0.5)) << line;
    ASSERT_TRUE(h.runUntil([&] { return robot.swipes == 1; }, 3));
    h.runFor(1.5);
    EXPECT_GE(SelectCar::instance->scrol->currentCharacter, 1);
    // The swipe must also be stored, so the car in the middle and the preference have to agree on
    // the same index.
    EXPECT_EQ(prefs().getInt("selectv"), SelectCar::instance->scrol->currentCharacter);
    EXPECT_EQ(SelectCar::ActiveItemNo, 0) << "the car itself is the wash robot's to tap";
    // The restart begins a new run, so the Score read next can only come from what was saved.
    h.restart();
    EXPECT_EQ(prefs().getInt("Score"), 10 + coins) << "kept for the next run";
}

TEST_F(ShellFixture, TheRobotReadsTheCoinsEachTimeItComesBack) {
    LaunchPlayer::addTo(e());
    // Set before the scene loads, since the robot logs this number when it arrives there.
    SelectCar::CollectedStars = 9;
    ASSERT_TRUE(h.load("SelectCar"));
    EXPECT_TRUE(h.runUntil([&] { return h.log().contains("autoplay: coins 9"); }, 1));
}

TEST_F(ShellFixture, TheRobotLeavesTheRatePopupAlone) {
    LaunchPlayer::addTo(e());
    // With 7 visits stored this load is the eighth, the one on which the popup comes. A rate still
    // at 0 at the end shows that it was passed without being answered.
    prefs().setInt("pop", 7);
    ASSERT_TRUE(h.load("Main_Selection"));
    EXPECT_TRUE(reach("Balloons", 6)) << "past the reward and the popup to the first game";
    EXPECT_EQ(prefs().getInt("rate"), 0);
}
