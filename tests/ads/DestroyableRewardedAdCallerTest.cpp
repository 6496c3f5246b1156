// The video lock over an item: nothing is locked, so it goes at once and
// leaves the item's button working; a lock that stays unlocks its item for
// good with a watched video.
#include "AdsFixture.h"
#include "ads/DestroyableRewardedAdCaller_CB.h"
#include "content/scenes/SceneKit.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"

using namespace engine;

class DestroyableRewardedAdCallerTest : public AdsFixture {
protected:
    // An item button "Item" under a canvas, its lock "Lock1" (enabled or
    // not yet), and the lock's popup with its confirm button.
    void open(bool lockEnabled) {
        buildServiceScene({}, [lockEnabled](Engine& en) {
            Object& canvas = content::addWorldCanvas(en, "Canvas", 0);
            Object& item = content::addButton(en, "Item", canvas, {0, 0}, {200, 200}, "ui/btn_play",
                                              nullptr, "");
            item.getComponent<Button>()->setEnabled(false);
            Object& popup = content::uiObject(en, "Popup", canvas, {0, 300}, {400, 200});
            Object& ok = content::addButton(en, "btnOk", popup, {0, 0}, {260, 130}, "ui/btn_ok",
                                            nullptr, "");
            popup.setActive(false);
            Object& lock = content::uiObject(en, "Lock1", item, {0, 0}, {200, 200});
            auto& caller = lock.addComponent<DestroyableRewardedAdCaller_CB>();
            caller.Popup = &popup;
            caller.VideoCall = ok.getComponent<Button>();
            caller.setEnabled(lockEnabled);
        });
        settle(3);
    }
    Button* item() { return h.component<Button>("Canvas/Item"); }
};

TEST_F(DestroyableRewardedAdCallerTest, ALockThatShowsGoesAndTheItemWorks) {
    open(true);
    EXPECT_EQ(h.find("Canvas/Item/Lock1"), nullptr);
    EXPECT_TRUE(item()->enabled());
    EXPECT_FALSE(player().isPlaying());
}

TEST_F(DestroyableRewardedAdCallerTest, AWatchedVideoUnlocksTheItemForGood) {
    open(false);
    auto* lock = h.component<DestroyableRewardedAdCaller_CB>("Canvas/Item/Lock1");
    ASSERT_NE(lock, nullptr);
    lock->CallRewardedVideo();
    lock->CallRewardedVideo();  // the popup offered twice still asks once per press
    h.step();
    EXPECT_TRUE(active("Canvas/Popup"));
    tap("Canvas/Popup/btnOk");
    EXPECT_EQ(countRequests("show "), 1);
    watchToTheEnd();
    EXPECT_FALSE(active("Canvas/Popup"));
    EXPECT_TRUE(item()->enabled());
    EXPECT_EQ(prefs().getInt("Lock1"), 1);
    EXPECT_EQ(h.find("Canvas/Item/Lock1"), nullptr);
}
