// The balloon robot plays a whole game by touch and reports what the result
// panel shows.
#include "BalloonFixture.h"

#include "platform/Engine.h"
#include "robot/BalloonPlayer.h"

TEST_F(BalloonFixture, TheRobotPlaysAGameToItsResultByTouchOnly) {
    prefs().setInt("Score", 3);
    BalloonPlayer& robot = BalloonPlayer::addTo(e());
    play();
    ASSERT_TRUE(h.runUntil([&] { return robot.gamesDone == 1; }, 70));
    const int popped = handler().maxPop, coins = handler().EarnCoin;
    EXPECT_GT(popped, 40) << "it keeps up with the balloons";
    EXPECT_GT(coins, 0);
    EXPECT_GE(robot.taps, popped) << "every pop was a tap";
    EXPECT_EQ(prefs().getInt("Score"), 3 + coins);
    EXPECT_TRUE(h.log().contains(std::string(BalloonPlayer::kDoneLine) + " score=" +
                                 std::to_string(popped) + " coins=" + std::to_string(coins)));
}
