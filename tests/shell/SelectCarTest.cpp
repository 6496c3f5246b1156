// The car selection: coins credited once per wash, the carousel's page and
// the tapped car kept apart, and the way into the wash (the video reward is
// in tests/ads/).
#include <climits>

#include "ShellFixture.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "shell/SoundManager.h"
#include "wash/ScrollRectSnapController.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

class SelectCarFixture : public ShellFixture {
protected:
    void open() {
        ASSERT_TRUE(h.load("SelectCar"));
        h.runFor(1.1);  // the blocker lets go after 1 s
    }
    ScrollRectSnapController* snap() { return SelectCar::instance->scrol.get(); }
    std::string coins() { return SelectCar::instance->total_star->text; }
    // Waits for the carousel to come to rest on a car.
    void settle() {
        h.runUntil([&] { return !snap()->isLerping() && !snap()->isButtonPressServed(); }, 5);
        h.step();
    }
};

TEST_F(SelectCarFixture, AFinishedWashIsCreditedOnceOverTwoVisits) {
    prefs().setInt("Score", 100);
    SelectCar::CollectedStars = 37;  // as the wash leaves it when it ends
    open();
    EXPECT_EQ(prefs().getInt("Score"), 137);
    EXPECT_EQ(coins(), "137");
    EXPECT_TRUE(SelectCar::instance->play_particle->isPlaying());
    EXPECT_TRUE(SelectCar::instance->sfx_particle->isPlaying());

    open();  // back again without another wash
    EXPECT_EQ(prefs().getInt("Score"), 137);
    EXPECT_EQ(coins(), "137");

    SelectCar::CollectedStars = 12;  // the next wash
    open();
    EXPECT_EQ(prefs().getInt("Score"), 149);
}

TEST_F(SelectCarFixture, CoinsAtTheTopOfIntStayThereAfterAWash) {
    prefs().setInt("Score", INT_MAX - 5);
    SelectCar::CollectedStars = 37;
    open();
    EXPECT_EQ(prefs().getInt("Score"), INT_MAX);
    EXPECT_EQ(coins(), std::to_string(INT_MAX));
}

TEST_F(SelectCarFixture, TheScreenBlocksInputForASecondAndLetsTheHelpHandPoint) {
    Tutorial::bPause = true;
    ASSERT_TRUE(h.load("SelectCar"));
    h.step();
    EXPECT_FALSE(Tutorial::bPause);
    EXPECT_TRUE(h.component<engine::CanvasGroup>("BlockAll")->blocksRaycasts);
    h.runFor(1.1);
    EXPECT_FALSE(h.component<engine::CanvasGroup>("BlockAll")->blocksRaycasts);
}

TEST_F(SelectCarFixture, ThePageShownAndTheCarTappedAreKeptApart) {
    open();
    EXPECT_EQ(prefs().getInt("selectv", -1), 0) << "the first page is reported at once";
    tap("btnForward");
    settle();
    tap("btnForward");
    settle();
    EXPECT_EQ(snap()->currentCharacter, 2);
    EXPECT_EQ(prefs().getInt("selectv"), 2);
    EXPECT_EQ(SelectCar::ActiveItemNo, 0) << "showing a car does not choose it";

    tap("Car3");
    EXPECT_EQ(SelectCar::ActiveItemNo, 3);
    EXPECT_EQ(prefs().getInt("selectv"), 2);

    SelectCar::instance->OnCheckSelctCar(7);
    EXPECT_EQ(prefs().getInt("selectv"), 2) << "choosing a car does not move the page";
    SelectCar::instance->pageselect(5);
    EXPECT_EQ(SelectCar::ActiveItemNo, 7);
    EXPECT_EQ(prefs().getInt("selectv"), 4);
}

TEST_F(SelectCarFixture, SwipingMovesTheCarouselAndTheStoredPageFollows) {
    open();
    // A finger pulls the cars to the left, slowly enough to stop on the next one.
    h.drag({1400, 450}, {560, 450}, 60);
    settle();
    const int page = snap()->currentCharacter;
    EXPECT_GE(page, 1);
    EXPECT_EQ(prefs().getInt("selectv"), page);
    EXPECT_EQ(SelectCar::ActiveItemNo, 0);
}

// Back from a wash, the child finds the car shown last in the middle.
TEST_F(SelectCarFixture, TheCarouselOpensOnTheCarShownLast) {
    prefs().setInt("selectv", 4);
    open();
    settle();
    EXPECT_EQ(snap()->currentCharacter, 4);
    EXPECT_EQ(prefs().getInt("selectv"), 4);
    h.tap({960, 450});  // the middle of the carousel
    EXPECT_EQ(SelectCar::ActiveItemNo, 5) << "the car in the middle is the fifth";

    prefs().setInt("selectv", 999);  // a stored page past the last car
    open();
    settle();
    EXPECT_EQ(snap()->currentCharacter, int(snap()->snapPositions.size()) - 1);
}

// A child swipes where the cars are, not only on the middle one: on the
// next car peeking in at the side, or in the gap beside the middle car.
TEST_F(SelectCarFixture, ASwipeOnANeighbourOrBetweenTheCarsTurnsTheCarousel) {
    open();
    const struct {
        const char* where;
        engine::Vec2 from, to;
    } swipes[] = {
        {"on the next car", {1880, 420}, {1000, 420}},
        {"between the cars", {1550, 560}, {700, 560}},
        {"back, beside the middle car", {300, 600}, {1150, 600}},
    };
    int page = 0;
    for (const auto& s : swipes) {
        SCOPED_TRACE(s.where);
        h.drag(s.from, s.to, 60);
        settle();
        const int now = snap()->currentCharacter;
        EXPECT_NE(now, page) << "the carousel did not turn";
        EXPECT_EQ(now - page, s.to.x < s.from.x ? 1 : -1) << "one car per slow swipe";
        page = now;
    }
    EXPECT_EQ(SelectCar::ActiveItemNo, 0) << "a swipe chooses no car";
}

TEST_F(SelectCarFixture, TappingACarStartsItsEngineAndOpensTheWash) {
    prefs().setInt("SoundOn", 0);  // the engine starting is heard all the same
    open();
    EXPECT_EQ(SoundManager::soundOn, 0);
    tap("Car1");
    EXPECT_EQ(SelectCar::ActiveItemNo, 1);
    EXPECT_TRUE(SoundManager::Instance()->CarStart->isPlaying());
    EXPECT_TRUE(active("Loading"));
    h.runFor(1);
    EXPECT_EQ(scene(), "SelectCar") << "the loading animation plays first";
    EXPECT_TRUE(reach("Gameplay", 1.5));
}

TEST_F(SelectCarFixture, BackGoesToTheMainSelection) {
    open();
    tap("btnBack");
    EXPECT_TRUE(reach("Main_Selection", 0.1));
}
