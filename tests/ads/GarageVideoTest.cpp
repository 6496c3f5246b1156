// The garage's video buttons (the coin counter's and the shop's) in the real
// garage scene: a watched house clip adds 500 drive coins once, and the
// counter shows them at once with the coin sound.
#include "AdsFixture.h"
#include "platform/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace {

class GarageVideo : public AdsFixture {
protected:
    void enter(int coins) {
        prefs().setString("FirstRun", "True");
        prefs().setInt("Coins", coins);
        prefs().setInt("Loaded", 3);  // as after the menu's own reload
        ASSERT_TRUE(h.load("Main_Menu"));
        settle(3);
    }
    std::string counter() {
        return h.component<engine::Text>("Canvas/TopBar/Coins/CoinPlate/CoinsTXT")->text;
    }
};

TEST_F(GarageVideo, AWatchedClipShowsFiveHundredMoreCoinsOnce) {
    enter(40);
    EXPECT_EQ(counter(), "40");
    tap("Canvas/TopBar/btnVideo");
    h.runFor(1);
    EXPECT_EQ(counter(), "40") << "nothing before the clip has played";
    watchToTheEnd();
    h.step();
    EXPECT_EQ(prefs().getInt("Coins"), 540);
    EXPECT_EQ(counter(), "540");
    EXPECT_TRUE(h.component<engine::AudioSource>("GarageSounds/CoinAudio")->isPlaying());
    h.runFor(3);
    EXPECT_EQ(prefs().getInt("Coins"), 540) << "paid once";
}

TEST_F(GarageVideo, TheShopsVideoPaysTheSame) {
    enter(0);
    tap("Canvas/MainMenu/btnPlay");
    h.step(2);
    tap("Canvas/CarPicker/btnNext");
    h.step(2);
    tap("Canvas/CarPicker/Lock/btnBuy");
    h.step(2);
    ASSERT_TRUE(active("Canvas/Shop")) << "no coins for the car: the shop";
    tap("Canvas/Shop/Window/btnVideo");
    watchToTheEnd();
    h.runFor(1);
    EXPECT_EQ(prefs().getInt("Coins"), 500);
    EXPECT_EQ(counter(), "500");
}

}  // namespace
