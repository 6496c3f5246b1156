// The ad service over our house network: start-up and loading, the choice
// between the two formats, who gets paid, the low-end rule, the hand-over
// of the network's answers to the main loop, analytics and the one service
// of the run.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AdsFixture.h"
#include "ads/AdNetwork.h"
#include "content/scenes/AdsService.h"
#include "platform/Scene.h"

using ads::AdFormat;

class AdsManagerTest : public AdsFixture {
protected:
    // The service started, both formats loaded.
    void ready(const std::function<void(AdsManager&)>& tweak = {}) {
        buildServiceScene(tweak);
        settle(3);  // started, then both loads answered
    }
    // A request whose reward counts into paid.
    void request(int& paid) {
        // The callback keeps a reference to paid, so the counter has to live until the ad has
        // closed.
        service().ShowRewardedAdsBoth([&paid] { ++paid; });
    }
};

TEST_F(AdsManagerTest, StartsTheNetworkAndLoadsBothFormatsOfItsUnits) {
    ready();
    EXPECT_TRUE(logged("Initlize ads"));
    EXPECT_EQ(countRequests("start"), 1);
    // A request is kept as a line of words: the action, the format, the unit and, for the
    // interstitial, "cars" after it.
    EXPECT_EQ(countRequests("load interstitial carwash/rewarded-interstitial cars"), 1);
    EXPECT_EQ(countRequests("load video carwash/rewarded-video"), 1);
    EXPECT_TRUE(logged("Loading rewarded ad."));
    EXPECT_TRUE(logged("Loading the rewarded interstitial ad."));
    ASSERT_NE(service().rewardAdObj, nullptr);
    EXPECT_TRUE(
        logged("Rewarded ad loaded with response : " + service().rewardAdObj->responseInfo()));
    EXPECT_TRUE(service().canShow(AdFormat::RewardedVideo));
    EXPECT_TRUE(service().canShow(AdFormat::RewardedInterstitial));
}

TEST_F(AdsManagerTest, TestAdsUseTheNetworksTestUnits) {
    ready([](AdsManager& m) { m.adsType = AdsType::TestAds; });
    EXPECT_EQ(service().RewardedVideoAdID, ads::HouseAdNetwork::kTestVideoUnit);
    EXPECT_EQ(countRequests(std::string("load video ") + ads::HouseAdNetwork::kTestVideoUnit), 1);
    EXPECT_TRUE(service().canShow(AdFormat::RewardedInterstitial));
}

TEST_F(AdsManagerTest, TheNetworksAnswersAreActedOnAtTheNextFrameOnTheMainLoop) {
    ready();
    service().LoadRewardedAd();  // between two frames, as a closed ad asks for it
    // Asking for a new ad drops the old one at once, so the ad seen after the step can only be the
    // new one.
    EXPECT_EQ(service().rewardAdObj, nullptr);
    network().waitIdle();  // answered on the network's thread...
    EXPECT_EQ(service().rewardAdObj, nullptr) << "...but no game state changed there";
    h.step();
    EXPECT_NE(service().rewardAdObj, nullptr);

    // The network's own answers come from its thread.
    std::thread::id answeredOn;
    network().load(AdFormat::RewardedVideo, "carwash/rewarded-video", "",
                   [&](std::shared_ptr<ads::RewardedAd>, const std::string&) {
                       answeredOn = std::this_thread::get_id();
                   });
    // The callback writes to a local variable from another thread; waiting here makes sure it has
    // run before the value is read and before the test ends.
    network().waitIdle();
    // A default id belongs to no thread, so this check shows that the callback ran at all; the
    // next one shows that it ran elsewhere.
    EXPECT_NE(answeredOn, std::thread::id());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(AdsManagerTest, ThreeRequestsInARowShowVideoInterstitialVideo) {
    ready();
    int paid = 0;
    for (int i = 0; i < 3; ++i) {
        request(paid);
        watchToTheEnd();
        settle();  // the shown format is loaded again
    }
    auto shows = network().requests();
    // With the start and load lines taken out, three requests leave three lines, and their indexes
    // 0 to 2 are the order of showing.
    std::erase_if(shows, [](const std::string& r) { return r.rfind("show ", 0) != 0; });
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].rfind("show video", 0), 0u) << shows[0];
    EXPECT_EQ(shows[1].rfind("show interstitial", 0), 0u) << shows[1];
    EXPECT_EQ(shows[2].rfind("show video", 0), 0u) << shows[2];
    EXPECT_EQ(paid, 3);
    EXPECT_TRUE(logged("Rewarded ad full screen content closed."));
    EXPECT_TRUE(logged("Rewarded interstitial ad full screen content closed."));
    EXPECT_TRUE(logged("Destroying rewarded ad."));
}

TEST_F(AdsManagerTest, ARequestWithNothingReadyShowsNothingAndIsNeverPaidLater) {
    // ready() would not do here: it settles at once, and the first loads would be filled before
    // setFill(false) could stop them.
    buildServiceScene();
    network().setFill(false);
    settle(3);
    int first = 0, second = 0;
    request(first);
    settle();  // its attempts to load again have failed too
    EXPECT_FALSE(player().isPlaying());
    EXPECT_TRUE(logged("Rewarded ad is not ready yet."));
    EXPECT_TRUE(logged("Rewarded INST ad is not ready yet."));
    EXPECT_TRUE(logged("Rewarded ad failed to load with error : No ad to show right now."));

    network().setFill(true);
    request(second);  // the failed attempt loaded again: now there is an ad
    settle();
    EXPECT_FALSE(player().isPlaying()) << "a request shows only what is ready when it asks";
    request(second);
    watchToTheEnd();
    // This counter was handed in twice, but the first of the two requests showed nothing, so one
    // reward is the right count.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0) << "a request that showed nothing is not paid by another's reward";
}

TEST_F(AdsManagerTest, TwoRewardsWithinASecondPayEachRequestOnce) {
    ready();
    player().clipLength = 0.2f;  // short clips: the two rewards come 0.4 s apart
    int first = 0, second = 0;
    request(first);
    watchToTheEnd();
    request(second);
    watchToTheEnd();
    // More than a second passes after the last reward, so that a payment made late or twice still
    // shows in the counts.
    h.runFor(1.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A callback left in this list could be run by the reward of some later ad.
    EXPECT_TRUE(service().OnAdCompleted.empty());
}

TEST_F(AdsManagerTest, ARequestWhileAnAdIsOnTheScreenIsNotPaid) {
    ready();
    int first = 0, second = 0;
    request(first);
    // No frame passes between the two requests. The formats take turns, so the second one goes to
    // the interstitial while the video is still on the screen.
    request(second);  // the interstitial cannot open over the video
    settle();
    EXPECT_TRUE(logged(
        "Rewarded interstitial ad failed to open full screen content with error : Another ad is "
        "on the screen."));
    watchToTheEnd();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // One load from the start and one after the failed opening make 2; the prefix leaves the
    // video's loads out.
    EXPECT_EQ(countRequests("load interstitial"), 2) << "the format is loaded again";
}

// One row of the table: the memory the device reports and the flag set on the service, then the
// verdict expected of it.
struct LowEndCase {
    int memoryMB;
    bool flag;
    bool lowEnd;
};

class LowEndDevice : public AdsFixture, public ::testing::WithParamInterface<LowEndCase> {
protected:
    LowEndDevice()
        : AdsFixture([](engine::Engine& e) {
              // The fake goes in through the fixture's hook, so it is in place before a scene is
              // built. GetParam() is static, so the lambda needs no capture.
              e.services().systemMemory = [] { return GetParam().memoryMB; };
          }) {}
};

TEST_P(LowEndDevice, LeavesTheInterstitialOutAtFifteenHundredMegabytesOrLess) {
    const LowEndCase c = GetParam();
    buildServiceScene([c](AdsManager& m) { m.useLowEndDeviceFlag = c.flag; });
    settle(3);
    EXPECT_EQ(service().isLowEndDevice, c.lowEnd);
    EXPECT_EQ(countRequests("load interstitial"), c.lowEnd ? 0 : 1);
    int paid = 0;
    for (int i = 0; i < 2; ++i) {
        service().ShowRewardedAdsBoth([&paid] { ++paid; });
        watchToTheEnd();
        settle();
    }
    EXPECT_EQ(paid, 2);
    // Two requests are two videos on a low-end device. Elsewhere they are a video and an
    // interstitial, and the interstitial is loaded again after it was shown, which takes its loads
    // from 1 to 2.
    EXPECT_EQ(countRequests("show video"), c.lowEnd ? 2 : 1);
    EXPECT_EQ(countRequests("load interstitial"), c.lowEnd ? 0 : 2);
}

// 1500 and 1501 stand on the two sides of the limit; 1000 with the flag off shows that little
// memory alone does not make a device low-end.
INSTANTIATE_TEST_SUITE_P(Memory, LowEndDevice,
                         ::testing::Values(LowEndCase{1500, true, true},
                                           LowEndCase{1501, true, false},
                                           LowEndCase{1000, false, false}));

TEST_F(AdsManagerTest, AdEventsAreLoggedAsAnalyticsEvents) {
    ready();
    service().ShowRewardedAdsBoth([] {});
    settle();
    EXPECT_TRUE(analyticsHas("RewardedVideo_Ad_Impression_Recorded"));
    EXPECT_TRUE(logged("Rewarded ad recorded an impression."));
    // The picture of a clip is an object named after the clip, so the index of the playing one
    // gives the path to tap.
    tap("HouseAd/Screen/" + player().clips[size_t(player().playingClip())].name);
    settle();
    EXPECT_TRUE(analyticsHas("RewardedVideo_Ad_Clicked"));
    EXPECT_TRUE(logged("Logging an Event: RewardedVideo_Ad_Clicked"));
    watchToTheEnd();
    settle();
    // The second request is the interstitial's turn, which is why its own impression event is
    // expected.
    service().ShowRewardedAdsBoth([] {});
    settle();
    EXPECT_TRUE(analyticsHas("Rewarded_InterstitialAd_Impression_Recorded"));
}

TEST_F(AdsManagerTest, LogEventTurnsSpacesIntoUnderscoresAndReportsAFailure) {
    ready();
    service().LogEvent("First Open");
    EXPECT_TRUE(analyticsHas("First_Open"));
    // The log keeps the name as it was given, with its space; only the recorded event has the
    // underscore.
    EXPECT_TRUE(logged("Logging an Event: First Open"));
    // A line break in the name is the failing input: the usual log line must stay out, and one
    // that begins with "Exception Generated" must appear instead.
    service().LogEvent("two\nlines");
    EXPECT_FALSE(logged("Logging an Event: two\nlines"));
    bool reported = false;
    for (const auto& l : h.log().captured())
        reported |= l.text.rfind("Exception Generated", 0) == 0;
    EXPECT_TRUE(reported);
}

TEST_F(AdsManagerTest, FirstOpenIsLoggedAtTheFirstStartOnlyWithNoIdentifierInTheFile) {
    ready();
    settle(2);  // the second dependency check
    ASSERT_TRUE(analyticsHas("First_Open"));
    EXPECT_EQ(analytics().userProperty("sign_up_method"), "Google");
    EXPECT_EQ(analytics().sessionTimeout(), 1800);
    EXPECT_EQ(service().dependencyStatus, ads::DependencyStatus::Available);
    const auto file = h.dataDir() / ads::FileAnalytics::kFileName;
    ASSERT_TRUE(std::filesystem::exists(file));

    // The data folder outlives the restart, so the file named above can be read again after the
    // second start.
    h.restart();
    ready();
    settle(2);
    EXPECT_FALSE(analyticsHas("First_Open")) << "a second start is no first open";
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        // name, tab, local time: nothing else
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
        // Measures what follows the tab. For "First_Open" the tab is at 10 and the line has 30
        // characters, so 30 - 10 - 1 = 19, the length of the sample time.
        EXPECT_EQ(line.size() - line.find('\t') - 1, std::string("2025-01-01 00:00:00").size())
            << line;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(AdsManagerTest, WithoutAdsItDoesNothingAtAll) {
    ready([](AdsManager& m) {
        m.withoutAds = true;
        // Switched on together with withoutAds, which has to win: the overlay checked at the end
        // belongs to this checker.
        m.useInternetChecker = true;
    });
    settle(3);
    // The network object exists even without ads; it is its list of requests that must stay empty.
    EXPECT_TRUE(network().requests().empty());
    int paid = 0;
    request(paid);
    service().LogEvent("First Open");
    settle();
    EXPECT_TRUE(analytics().lines().empty());
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(active("AdsManager/InterIsNotAvailImg"));
}

TEST_F(AdsManagerTest, OneServiceLivesThroughSceneLoadsAndASecondCopyGoes) {
    ready();
    AdsManager* first = &service();
    h.build(
        [](engine::Engine& en) {
            engine::Object& copy = en.scene().createObject("AdsManager2");
            copy.addComponent<AdsManager>();
        },
        "Other");
    h.step(2);
    // Compares addresses: it must be the very same object as before the scene change, not a new
    // one set up alike.
    EXPECT_EQ(&service(), first);
    EXPECT_EQ(h.find("AdsManager2"), nullptr) << "the second copy destroys its own object";
    EXPECT_NE(h.find("AdsManager"), nullptr);
    EXPECT_NE(h.find("HouseAd"), nullptr);
    int paid = 0;
    request(paid);
    watchToTheEnd();
    EXPECT_EQ(paid, 1);
    // The list covers both scenes, so 1 means that the second copy did not start the network
    // again.
    EXPECT_EQ(countRequests("start"), 1);
}
