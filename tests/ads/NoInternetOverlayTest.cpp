// The no-internet overlay, with the check switched on: it pauses the game
// only while it shows, and its round arrow asks again.
#include "AdsFixture.h"

// Drives the overlay through a reachability callback that reads the fixture's flag when it is
// called, so a test can bring the network back in the middle of a run and press retry.
class NoInternetOverlayTest : public AdsFixture {
protected:
    NoInternetOverlayTest()
        : AdsFixture([this](engine::Engine& e) {
              e.services().reachability = [this] { return online; };
          }) {}
    bool online = false;
};

TEST_F(NoInternetOverlayTest, WithoutANetworkTheGameWaitsBehindTheOverlayUntilItIsBack) {
    buildServiceScene([](AdsManager& m) { m.useInternetChecker = true; });
    // The overlay must still be hidden at 0.4 s and be up 0.2 s later, which brackets the delayed
    // check.
    h.runFor(0.4);
    EXPECT_FALSE(active("AdsManager/InterIsNotAvailImg"));
    h.runFor(0.2);
    EXPECT_TRUE(active("AdsManager/InterIsNotAvailImg"));
    EXPECT_EQ(e().time().timeScale, 0.f);

    tap("AdsManager/InterIsNotAvailImg/Window/btnRetry");
    EXPECT_TRUE(active("AdsManager/InterIsNotAvailImg")) << "still no network";
    online = true;
    tap("AdsManager/InterIsNotAvailImg/Window/btnRetry");
    EXPECT_FALSE(active("AdsManager/InterIsNotAvailImg"));
    EXPECT_EQ(e().time().timeScale, 1.f);
}

TEST_F(NoInternetOverlayTest, WithoutAnOverlayTheCheckNeverPausesTheGame) {
    buildServiceScene([](AdsManager& m) {
        m.useInternetChecker = true;
        // Without the overlay there is no retry button to undo a pause.
        m.InterIsNotAvailImg = nullptr;
    });
    h.runFor(1);
    EXPECT_EQ(e().time().timeScale, 1.f);
}
