// From launch to the home screen: the privacy notice holds the first start
// back until it is accepted, later starts run straight on, and the splash
// counts every start.
#include <climits>

#include "ShellFixture.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "shell/AdsInitilizer.h"
#include "shell/AssignAdIds_CB.h"

namespace {
// Gives -1 when the object or its image is missing, a value no real fill has, so checks for
// exactly 0 and for more than 0 both fail instead of passing by accident.
float fillOf(engine::testing::Harness& h, const std::string& path) {
    auto* image = h.component<engine::Image>(path);
    return image ? image->fillAmount : -1;
}
}  // namespace

TEST_F(ShellFixture, TheGameStartsAtThePrivacyNotice) {
    EXPECT_EQ(content::firstScene(), "Intro");
    ASSERT_TRUE(h.load(content::firstScene()));
    h.step();
    EXPECT_TRUE(active("PPPanel"));
    EXPECT_FALSE(AdsInitilizer::PersonlizedAds);
    EXPECT_TRUE(e().services().keepScreenOn);
}

TEST_F(ShellFixture, FirstStartWaitsForTheNoticeThenTheNextStartRunsAtOnce) {
    ASSERT_TRUE(h.load("Intro"));
    // Longer than an accepted start needs at the least, which is 0.3 s, then 100 steps of 0.022 s,
    // then a second's pause: 3.5 s. Still being in Intro is therefore the notice's doing.
    h.runFor(5);
    EXPECT_EQ(scene(), "Intro");
    EXPECT_TRUE(active("PPPanel"));
    EXPECT_EQ(fillOf(h, "LoadingBar/Fill"), 0) << "the bar waits for the notice";

    tap("PPPanel/Window/btnAccept");
    EXPECT_FALSE(active("PPPanel"));
    EXPECT_EQ(prefs().getInt("pp"), 1);
    h.runFor(1);
    EXPECT_GT(fillOf(h, "LoadingBar/Fill"), 0);
    ASSERT_TRUE(reach("Splash"));

    // The restart keeps the stored preferences, so the second start finds the pp value that the
    // tap wrote.
    h.restart();
    ASSERT_TRUE(h.load("Intro"));
    h.step();
    EXPECT_FALSE(active("PPPanel")) << "accepted once is accepted for good";
    h.runFor(1);
    EXPECT_GT(fillOf(h, "LoadingBar/Fill"), 0);
    EXPECT_TRUE(reach("Splash"));
}

TEST_F(ShellFixture, TheNoticeBarFillsInAHundredStepsAndLetsTheSceneInOnlyWhenFull) {
    // Accepted beforehand, so the bar starts by itself and the times below count from the load.
    prefs().setInt("pp", 1);
    ASSERT_TRUE(h.load("Intro"));
    // 0.3 s before the load starts, then at least 100 steps of 0.022 s real time.
    h.runFor(2.4);
    // At 2.4 s the steps have had 2.1 s, room for about 95 of the 100, so the bar must be moving
    // but cannot be full.
    const float partWay = fillOf(h, "LoadingBar/Fill");
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 1);
    EXPECT_TRUE(h.runUntil([&] { return fillOf(h, "LoadingBar/Fill") >= 1; }, 10));
    EXPECT_EQ(scene(), "Intro") << "a second's pause when the bar is full";
    // With the 0.3 s allowed below, this places the change of scene between 0.9 and 1.2 s after
    // the bar has filled.
    h.runFor(0.9);
    EXPECT_EQ(scene(), "Intro");
    EXPECT_TRUE(reach("Splash", 0.3));
}

TEST_F(ShellFixture, ThePrivacyPolicyButtonOpensThePolicyPage) {
    ASSERT_TRUE(h.load("Intro"));
    h.step();
    tap("PPPanel/Window/btnPrivacyPolicy");
    // Checked before the gate is answered: the tap alone must open nothing.
    EXPECT_TRUE(e().services().openedURLs.empty()) << "a grown-up opens it";
    answerGate();
    ASSERT_FALSE(e().services().openedURLs.empty());
    EXPECT_EQ(e().services().openedURLs.back(), AssignAdIds_CB::instance->privacypolicy);
    EXPECT_TRUE(active("PPPanel")) << "reading the policy does not accept it";
}

TEST_F(ShellFixture, SplashBarShowsHalfThenFullThenTheHomeScreen) {
    ASSERT_TRUE(h.load("Splash"));
    h.runFor(1.45);
    EXPECT_EQ(fillOf(h, "ProgressBar/Fill"), 0);
    // The start is not counted while the bar is empty; the key appears together with the first
    // half of the bar.
    EXPECT_FALSE(prefs().hasKey("appStartedNumber"));
    ASSERT_TRUE(h.runUntil([&] { return fillOf(h, "ProgressBar/Fill") > 0; }, 0.1));
    EXPECT_FLOAT_EQ(fillOf(h, "ProgressBar/Fill"), 0.5f);
    EXPECT_EQ(prefs().getInt("appStartedNumber"), 1);
    h.step(2);
    EXPECT_FLOAT_EQ(fillOf(h, "ProgressBar/Fill"), 0.5f) << "each step shows for 0.05 s";
    // The two steps above have used up part of the half bar's 0.05 s, so the full bar has to
    // follow within that same time.
    ASSERT_TRUE(h.runUntil([&] { return fillOf(h, "ProgressBar/Fill") > 0.5f; }, 0.05));
    EXPECT_FLOAT_EQ(fillOf(h, "ProgressBar/Fill"), 1.f);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_TRUE(reach("MainScene", 0.07));
}

TEST_F(ShellFixture, EveryVisitOfTheSplashCountsOneStart) {
    for (int start = 1; start <= 3; ++start) {
        ASSERT_TRUE(h.load("Splash"));
        // Waits until the splash has run to its end, so the count is written before it is read and
        // before the restart.
        ASSERT_TRUE(reach("MainScene"));
        EXPECT_EQ(prefs().getInt("appStartedNumber"), start);
        h.restart();
    }
}

TEST_F(ShellFixture, AStartCountAtTheTopOfIntStaysThereInsteadOfWrapping) {
    // One more start would overflow a signed int, which C++ leaves undefined, so the count has to
    // stop at the largest value.
    prefs().setInt("appStartedNumber", INT_MAX);
    ASSERT_TRUE(h.load("Splash"));
    ASSERT_TRUE(reach("MainScene"));
    EXPECT_EQ(prefs().getInt("appStartedNumber"), INT_MAX);
}

TEST_F(ShellFixture, FromLaunchTheChildReachesTheHomeScreen) {
    ASSERT_TRUE(h.load(content::firstScene()));
    h.step();
    tap("PPPanel/Window/btnAccept");
    ASSERT_TRUE(reach("Splash"));
    // Each of the two waits has the default limit of 15 s, and the first must succeed before the
    // second begins.
    ASSERT_TRUE(reach("MainScene"));
    // The run-long holders came along.
    EXPECT_NE(AssignAdIds_CB::instance.get(), nullptr);
    // Looked up by name after two changes of scene, so finding them shows that they outlived the
    // scenes before this one.
    EXPECT_NE(h.find("GlobalVariables"), nullptr);
    EXPECT_NE(h.find("SoundManager"), nullptr);
}
