// The car selection's video button, played as a child plays it: the house
// clip fills the screen with its countdown, the close button comes when it
// has played, and closing it pays 50 coins into the coin display once; the
// back key is the clip's while it shows.
#include "AdsFixture.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"
#include "wash/SelectCar.h"

class SelectCarVideoTest : public AdsFixture {
protected:
    void open() {
        ASSERT_TRUE(h.load("SelectCar"));
        h.runFor(1.1);  // the blocker lets go after 1 s
        settle(3);
    }
    std::string coins() { return Coin_Update::instance->Coin_Text->text; }
};

TEST_F(SelectCarVideoTest, AWatchedClipPaysFiftyCoinsOnceAndTheButtonGoes) {
    prefs().setInt("Score", 10);
    open();
    tap("btnWatchVideo");
    ASSERT_TRUE(player().isPlaying());
    EXPECT_TRUE(active("HouseAd/Screen/Countdown"));
    EXPECT_FALSE(active("HouseAd/Screen/btnClose"));
    EXPECT_EQ(h.component<engine::Text>("HouseAd/Screen/Countdown/Number")->text, "5");
    h.runFor(2.5);
    EXPECT_EQ(h.component<engine::Text>("HouseAd/Screen/Countdown/Number")->text, "3");
    EXPECT_EQ(prefs().getInt("Score"), 10);
    tap("btnWatchVideo");  // under the clip: the tap lands on the clip
    EXPECT_EQ(countRequests("show "), 1);

    watchToTheEnd();
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(prefs().getInt("Score"), 60);
    EXPECT_EQ(coins(), "60");
    EXPECT_FALSE(active("btnWatchVideo"));
    EXPECT_TRUE(SelectCar::instance->play_particle->isPlaying());
    h.runFor(2);
    EXPECT_EQ(prefs().getInt("Score"), 60);
    EXPECT_TRUE(analyticsHas("RewardedVideo_Ad_Impression_Recorded"));
}

TEST_F(SelectCarVideoTest, NoClipReadyShowsNothingAndPaysNothing) {
    open();
    network().setFill(false);
    service().rewardAdObj->destroy();  // as if the video had expired
    service().rewardInstAdObj->destroy();
    tap("btnWatchVideo");
    settle(2);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(prefs().getInt("Score"), 0);
    EXPECT_TRUE(active("btnWatchVideo"));
    EXPECT_GE(countRequests("load video"), 2) << "the attempt loads again";
}

TEST_F(SelectCarVideoTest, TheShippedScenesNeverShowTheNoInternetScreen) {
    e().services().reachability = [] { return false; };
    open();
    h.runFor(1);
    EXPECT_FALSE(service().useInternetChecker);
    EXPECT_FALSE(active("AdsManager/InterIsNotAvailImg"));
    EXPECT_EQ(e().time().timeScale, 1.f);
}

TEST_F(SelectCarVideoTest, TheBackKeyDoesNothingUnderAPlayingClip) {
    buildServiceScene();
    ASSERT_TRUE(h.load("MainScene"));  // where the back key quits the game
    h.step();
    ASSERT_TRUE(player().play(0, nullptr));
    h.key(engine::Key::Escape);
    EXPECT_FALSE(e().quitRequested());
    EXPECT_TRUE(player().isPlaying());
    h.runUntil([&] { return player().hasPlayed(); }, 6);
    tap("HouseAd/Screen/btnClose");
    h.runFor(2.5);  // past the key's rest after a press
    h.key(engine::Key::Escape);
    EXPECT_TRUE(e().quitRequested()) << "the clip gone, the key is the scene's again";
}
