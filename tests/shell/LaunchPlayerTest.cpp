// The robot's road from launch to the car selection, by touch only.
#include "ShellFixture.h"
#include "robot/LaunchPlayer.h"
#include "wash/ScrollRectSnapController.h"
#include "wash/SelectCar.h"

TEST_F(ShellFixture, TheRobotGoesFromLaunchToTheCarsAndSwipesThem) {
    LaunchPlayer& robot = LaunchPlayer::addTo(e());
    ASSERT_TRUE(h.load(content::firstScene()));
    ASSERT_TRUE(reach("Splash", 10)) << "the notice was accepted";
    EXPECT_EQ(prefs().getInt("pp"), 1);
    ASSERT_TRUE(reach("MainScene"));
    ASSERT_TRUE(reach("Main_Selection", 5)) << "Play was tapped";
    ASSERT_TRUE(reach("SelectCar", 5)) << "the car wash was opened";
    EXPECT_TRUE(h.runUntil([&] { return h.log().contains("autoplay: coins 0"); }, 0.5));
    ASSERT_TRUE(h.runUntil([&] { return robot.swipes == 1; }, 3));
    h.runFor(1.5);
    EXPECT_GE(SelectCar::instance->scrol->currentCharacter, 1);
    EXPECT_EQ(prefs().getInt("selectv"), SelectCar::instance->scrol->currentCharacter);
    EXPECT_EQ(SelectCar::ActiveItemNo, 0) << "the car itself is the wash robot's to tap";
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
    EXPECT_TRUE(reach("SelectCar", 5));
    EXPECT_EQ(prefs().getInt("rate"), 0);
}
