// The reward buttons: each asks the service for a video and, once it has
// been watched, pays its own reward once. Small test scenes stand in for
// the drive's garage (reward 1) and its win menu (reward 2).
#include <climits>

#include "AdsFixture.h"
#include "ads/FinishPanel.h"
#include "ads/RewardVideoAdCaller_CB.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {
// A win menu as the drive shows it: the reward, its text and the balance text.
class TestWinMenu : public Behaviour<TestWinMenu, ads::FinishPanel> {
public:
    int reward = 0;
    Handle<Text> win, coins;
    void start() override { instance = this; }
    int winReward() const override { return reward; }
    Text* winText() const override { return win.get(); }
    Text* coinText() const override { return coins.get(); }
};
}  // namespace

class RewardVideoAdCallerTest : public AdsFixture {
protected:
    // A canvas with the reward button "btnVideo" and, for reward 2, a win menu paying n.
    void open(int rewardKind, int n = 0) {
        buildServiceScene({}, [rewardKind, n](Engine& en) {
            Object& canvas = content::addWorldCanvas(en, "Canvas", 0);
            Object& video = content::addButton(en, "btnVideo", canvas, {300, -200}, {160, 160},
                                               "ui/btn_video", nullptr, "");
            auto& caller = video.addComponent<RewardVideoAdCaller_CB>();
            caller.RewardInteger = rewardKind;
            video.getComponent<Button>()->onClick.addCall(caller, "CallRewardedVideo");
            auto& menu = canvas.addComponent<TestWinMenu>();
            menu.reward = n;
            menu.win = &content::shell::addText(en, "coin_textWin", canvas, {0, 0}, {200, 100},
                                                std::to_string(n), 72);
            menu.coins =
                &content::shell::addText(en, "CoinTXT", canvas, {0, 300}, {200, 100}, "", 72);
        });
        settle(3);
    }
    Text* text(const std::string& path) { return h.component<Text>("Canvas/" + path); }
    Button* button() { return h.component<Button>("Canvas/btnVideo"); }
};

TEST_F(RewardVideoAdCallerTest, TheGaragesVideoAddsFiveHundredDriveCoinsOnce) {
    prefs().setInt("Coins", 120);
    prefs().setInt("Score", 7);
    open(1);
    tap("Canvas/btnVideo");
    EXPECT_TRUE(player().isPlaying());
    h.runFor(2);
    EXPECT_EQ(prefs().getInt("Coins"), 120) << "nothing before the clip has played";
    watchToTheEnd();
    h.runFor(1.5);
    EXPECT_EQ(prefs().getInt("Coins"), 620);
    EXPECT_EQ(prefs().getInt("Score"), 7) << "drive coins only";
}

TEST_F(RewardVideoAdCallerTest, DriveCoinsStopAtTheLargestNumber) {
    prefs().setInt("Coins", INT_MAX - 100);
    open(1);
    tap("Canvas/btnVideo");
    watchToTheEnd();
    EXPECT_EQ(prefs().getInt("Coins"), INT_MAX);
}

TEST_F(RewardVideoAdCallerTest, TheDoubleRewardShowsTwiceTheWinAddsItOnceAndIsSpent) {
    prefs().setInt("Coins", 300);
    open(2, 50);
    tap("Canvas/btnVideo");
    watchToTheEnd();
    EXPECT_EQ(text("coin_textWin")->text, "100");
    EXPECT_EQ(prefs().getInt("Coins"), 350);
    EXPECT_EQ(text("CoinTXT")->text, "350");
    EXPECT_FALSE(button()->interactable);
    EXPECT_TRUE(logged("before : 300"));
    EXPECT_TRUE(logged("After : 350"));

    h.runFor(1.5);
    tap("Canvas/btnVideo");  // spent: the tap asks for nothing
    settle();
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(prefs().getInt("Coins"), 350);
}

TEST_F(RewardVideoAdCallerTest, ARewardOfAnotherKindPaysNothing) {
    prefs().setInt("Coins", 5);
    open(7);
    tap("Canvas/btnVideo");
    watchToTheEnd();
    EXPECT_EQ(prefs().getInt("Coins"), 5);
    EXPECT_EQ(prefs().getInt("Score"), 0);
    EXPECT_TRUE(logged("RewardVideoAdCaller_CB: no reward 7"));
}
