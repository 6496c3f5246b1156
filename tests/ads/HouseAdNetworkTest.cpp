// Our house network on its own: what it answers to a load, and how a shown
// clip reports its events from the network's thread.
#include <atomic>
#include <thread>

#include "AdsFixture.h"

using ads::AdFormat;

// Drives the network without the service in between. The scene still holds the service, because
// building it is what brings the network and the player along.
class HouseAdNetworkTest : public AdsFixture {
protected:
    void SetUp() override {
        // With withoutAds the service neither starts the network nor loads from it, so a test sees
        // it unstarted and makes each call itself.
        buildServiceScene([](AdsManager& m) { m.withoutAds = true; });  // the network alone
    }
    // Loads on the network directly; returns the error ("" with an ad).
    std::string load(const std::string& unit, std::shared_ptr<ads::RewardedAd>* out = nullptr) {
        // Set beforehand so that a callback that never ran can be told from a load that succeeded,
        // which gives an empty error.
        std::string error = "no answer";
        network().load(AdFormat::RewardedVideo, unit, "",
                       [&](std::shared_ptr<ads::RewardedAd> ad, const std::string& e) {
                           error = e;
                           if (out) *out = ad;
                       });
        // The callback refers to locals of this function and runs on the network's thread, so it
        // has to be done before the return.
        network().waitIdle();
        return error;
    }
};

TEST_F(HouseAdNetworkTest, ItFillsOnlyKnownUnitsOnceStartedAndWhileItHasClips) {
    EXPECT_EQ(load("carwash/rewarded-video"), "The network has not started.");
    network().start(nullptr);
    EXPECT_EQ(load("carwash/rewarded-video"), "");
    EXPECT_EQ(load(ads::HouseAdNetwork::kTestVideoUnit), "");
    // A unit the network has, but of the other format: load() asks for a video, so this name is
    // refused.
    EXPECT_EQ(load("carwash/rewarded-interstitial"),
              "No video unit \"carwash/rewarded-interstitial\".");
    network().setFill(false);
    EXPECT_EQ(load("carwash/rewarded-video"), "No ad to show right now.");
}

TEST_F(HouseAdNetworkTest, AShownClipReportsFromTheNetworksThreadAndPaysOnlyWhenPlayedAndClosed) {
    network().start(nullptr);
    std::shared_ptr<ads::RewardedAd> ad;
    ASSERT_EQ(load("carwash/rewarded-video", &ad), "");
    const std::thread::id main = std::this_thread::get_id();
    // Atomic because the handlers count on the network's thread while the test reads on its own.
    std::atomic<int> opened = 0, impressions = 0, clicks = 0, closed = 0, earned = 0;
    std::atomic<bool> offMain = true;
    // Once false it stays false, so a single event on the main thread fails the check at the end.
    // Each handler calls this before it counts.
    auto off = [&] { offMain = offMain && std::this_thread::get_id() != main; };
    ads::AdEvents events;
    events.opened = [&] { off(), ++opened; };
    events.impression = [&] { off(), ++impressions; };
    events.clicked = [&] { off(), ++clicks; };
    events.closed = [&] { off(), ++closed; };
    // The handlers go in before show(), so that the opening is not missed.
    ad->setEvents(events);
    ad->show([&] { off(), ++earned; });
    EXPECT_FALSE(ad->canShowAd()) << "an ad shows once";
    network().waitIdle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(impressions, 1);

    player().ClipTapped();
    player().Close();  // too early: the close button is not there yet
    // With a clip of 5 seconds this stops at 4.5, and the 0.6 further down leads to 5.1, just past
    // the end.
    h.runFor(player().clipLength - 0.5);
    network().waitIdle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_FALSE(active("HouseAd/Screen/btnClose"));
    h.runFor(0.6);
    EXPECT_TRUE(active("HouseAd/Screen/btnClose"));
    EXPECT_FALSE(active("HouseAd/Screen/Countdown"));
    // Waited for before the check, so that a reward sent too early would already have been
    // counted.
    network().waitIdle();
    EXPECT_EQ(earned, 0) << "the reward comes with the close";
    tap("HouseAd/Screen/btnClose");
    network().waitIdle();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(offMain);
    EXPECT_FALSE(active("HouseAd/Screen"));
}
