// The pairs board played by taps: the pictures show and the cards turn face
// down one by one, two cards at a time, a wrong pair's look and the tap
// ignored meanwhile, stars from the time left, the next level unlocked, the
// buttons, the time-out, and the clock standing still while the app is away.
#include "PairsFixture.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/BlackArea.h"
#include "pairs/LevelsManager.h"
#include "pairs/LevelsTable.h"
#include "pairs/Mission.h"
#include "pairs/Timer.h"
#include "pairs/WinDialog.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Plays whole levels of the pairs game by tapping cards and buttons, then reads the cards, clock,
// sounds, log lines, dialogs and stored missions to see what came of it. A test gives the fixture
// its levels, mostly waits until the cards are face down, and taps pairs whose places are known.
// Levels and missions are looked up by id, starting at 1, while cards are counted from 0. The
// selected level and the grid cells are static, so they are read without going through a scene
// object.
class Board : public PairsFixture {
protected:
    // Finds both cards of each pair by tapping, as the pairs lie in reading order.
    void findPairs(int from, int to) {
        // Pair k lies on cards 2k and 2k + 1, and the end is not included: findPairs(0, 2) taps
        // cards 0, 1, 2 and 3. This holds for boards that are not shuffled.
        for (int k = from; k < to; ++k) {
            tapCard(2 * k);
            tapCard(2 * k + 1);
        }
    }
    StarsNumber stored(int mission, int number) {
        // Reads the missions held in memory, while onDiskStars loads the file anew, so a test can
        // tell a result that was saved from one that was merely set.
        auto* m = DataManager::FindMissionDataById(mission, &data().filterdMissionsData);
        return m->FindLevelDataById(number)->starsNumber;
    }
    StarsNumber onDiskStars(int mission, int number) {
        auto list = data().LoadMissionsFromFile();
        return DataManager::FindMissionDataById(mission, &*list)
            ->FindLevelDataById(number)
            ->starsNumber;
    }
    bool unlocked(int mission, int number) {
        auto* m = DataManager::FindMissionDataById(mission, &data().filterdMissionsData);
        return !m->FindLevelDataById(number)->isLocked;
    }
};

TEST_F(Board, ThePicturesShowThenTheCardsTurnOneByOneAndNoTapCountsBefore) {
    playLevels({level(4, 4)});
    EXPECT_EQ(logCount("Building the Grid 4x4"), 1);
    EXPECT_EQ(faceDownCount(), 0) << "every picture shows first";
    EXPECT_EQ(clock(), 60);
    h.runFor(2.9);
    EXPECT_EQ(faceDownCount(), 0);
    tapCard(15);  // too early
    EXPECT_TRUE(sounds().empty());
    // The cards start to turn at about 3 s and need some 1.6 s for all 16, so at this moment some
    // are down and others still up. The bounds of 2 and 16 leave room for small shifts in timing.
    h.runFor(0.5);  // 3.5 s: the first cards have turned
    EXPECT_GT(faceDownCount(), 2);
    EXPECT_LT(faceDownCount(), 16);
    EXPECT_EQ(clock(), 59) << "the clock starts with the turning";
    tapCard(0);  // still turning: ignored
    EXPECT_FALSE(faceUp(0));
    ASSERT_TRUE(h.runUntil([&] { return faceDownCount() == 16; }, 1.3))
        << "16 cards in about 1.6 s";
    EXPECT_LT(e().time().time, 4.7);
    h.runFor(0.15);
    tapCard(15);
    EXPECT_TRUE(faceUp(15)) << "now a tap opens a card";
    // The list holds this one sound, so the two early taps left no trace even now.
    EXPECT_EQ(sounds(), std::vector<std::string>{"card_turn"});
}

TEST_F(Board, AWrongPairLooksForAMomentAndATapMeanwhileIsIgnored) {
    playLevels({level(2, 3)});
    waitForPlay();
    tapCard(0);
    // Cards 0 and 1 would match; card 2 begins the next pair, so this is a wrong pair for certain.
    tapCard(2);  // pair 0 and pair 1
    EXPECT_TRUE(faceUp(0) && faceUp(2));
    EXPECT_EQ(logCount("Not a pair"), 1);
    EXPECT_EQ(played("pair_wrong"), 1);
    tapCard(4);  // the third card, within the 0.7 s
    EXPECT_FALSE(faceUp(4));
    // After 0.5 s the 0.7 s look is still on, and 0.3 s later, at 0.8 s, it is over.
    h.runFor(0.5);
    EXPECT_TRUE(faceUp(0) && faceUp(2)) << "still looking";
    h.runFor(0.3);
    EXPECT_FALSE(faceUp(0) || faceUp(2));
    tapCard(4);
    EXPECT_TRUE(faceUp(4));
}

TEST_F(Board, TappingTheOpenCardAgainClosesItWithoutAPenalty) {
    playLevels({level(2, 2)});
    waitForPlay();
    tapCard(1);
    ASSERT_TRUE(faceUp(1));
    tapCard(1);
    h.step(2);
    EXPECT_FALSE(faceUp(1));
    EXPECT_EQ(logCount("Not a pair"), 0);
    EXPECT_EQ(played("pair_wrong"), 0);
    // The closed card must be free again: if the earlier tap still counted as the first card of a
    // pair, these two taps would not make a match.
    tapCard(0);
    tapCard(1);
    EXPECT_EQ(logCount("New pair found"), 1) << "the card is open to be matched again";
    EXPECT_TRUE(faceUp(0) && faceUp(1));
}

TEST_F(Board, StarsComeFromTheSecondsLeft) {
    struct Case {
        int secondsLeft;
        // The cases sit on both sides of each limit: 30 still gives three stars and 29 gives two,
        // 15 still gives two and 14 gives one.
        StarsNumber stars;
    };
    // The default limits: 60 s, three stars from 30 s left, two from 15 s.
    for (const Case c : {Case{30, StarsNumber::THREE}, Case{29, StarsNumber::TWO},
                         Case{15, StarsNumber::TWO}, Case{14, StarsNumber::ONE}}) {
        SCOPED_TRACE(c.secondsLeft);
        h.restart();
        // The second level is there so that winning the first has something to unlock.
        playLevels({level(2, 2), level(2, 2)});
        waitForPlay();
        // One of the two pairs is found early, so that the level ends with the last pair, at the
        // very second the case asks for.
        findPairs(0, 1);
        EXPECT_EQ(played("pair_match"), 1);
        runUntilClock(c.secondsLeft);
        findPairs(1, 2);
        EXPECT_EQ(logCount("You completed level 1"), 1);
        EXPECT_EQ(played("level_complete"), 1);
        EXPECT_EQ(stored(1, 1), c.stars);
        EXPECT_TRUE(unlocked(1, 2));
        h.runFor(1);
        // The clock is read a second after the win, when a running one would already show less.
        EXPECT_EQ(clock(), c.secondsLeft) << "the clock stopped";
        EXPECT_TRUE(shown("WinDialog/Content"));
        EXPECT_TRUE(shown("BlackArea/Shade"));
        EXPECT_EQ(GameManager1::gridCells.size(), 4u);
        EXPECT_EQ(e().scene().findObjectOfType<WinDialog>()->stars(), c.stars);
    }
}

TEST_F(Board, TheWinDialogRevealsTheStarsEarnedOneByOneAndItsNextButtonPlaysOn) {
    playLevels({level(2, 2), level(2, 3)});
    waitForPlay();
    findPairs(0, 2);
    h.runFor(0.5);
    auto scale = [&](const char* star) { return h.find(star)->transform().localScale().x; };
    // The stars grow one after another: after half a second the first is on its way and the second
    // has not begun, and 1.2 s later the third is almost at full size.
    EXPECT_GT(scale("FirstStarFading"), 0.1f);
    EXPECT_LT(scale("SecondStarFading"), 0.01f) << "half a second later";
    h.runFor(1.2);
    EXPECT_GT(scale("ThirdStarFading"), 0.9f);

    tap("WinDialog/Content/WinDialogNextButton");
    h.step();
    EXPECT_FALSE(shown("WinDialog/Content"));
    EXPECT_FALSE(shown("BlackArea/Shade"));
    EXPECT_EQ(LevelsTable::selectedLevelID, 2);
    EXPECT_EQ(h.component<Text>("Level")->text, "Level 2");
    // The count of cells tells the boards apart: 2x2 makes 4 and 2x3 makes 6.
    EXPECT_EQ(GameManager1::gridCells.size(), 6u);
    EXPECT_EQ(faceDownCount(), 0) << "the new level shows its pictures";
}

TEST_F(Board, AReplayKeepsTheLastResultAndTheLastLevelUnlocksNothing) {
    playLevels({level(2, 2), level(2, 2)});
    waitForPlay();
    findPairs(0, 2);
    ASSERT_EQ(stored(1, 1), StarsNumber::THREE);
    tap("WinDialog/Content/WinDialogRefreshButton");  // once more, slowly
    waitForPlay();
    // With 14 s left the replay earns one star, and this replaces the three from the quick first
    // win, in memory and in the file.
    runUntilClock(14);
    findPairs(0, 2);
    EXPECT_EQ(stored(1, 1), StarsNumber::ONE) << "a later win counts, also a poorer one";
    EXPECT_EQ(onDiskStars(1, 1), StarsNumber::ONE);

    tap("WinDialog/Content/WinDialogNextButton");
    waitForPlay();
    findPairs(0, 2);
    EXPECT_EQ(logCount("You completed level 2"), 1);
    EXPECT_EQ(data().filterdMissionsData[0].levelsData.size(), 2u) << "nothing more to unlock";
    tap("WinDialog/Content/WinDialogNextButton");  // the last level leads to the table
    ASSERT_TRUE(h.runUntil([&] { return scene() == "Levels"; }, 1));
}

TEST_F(Board, FewerPairsThanCellsLeaveBlanksThatCannotBeTapped) {
    // Six cells with two pairs: cards 0 to 3 carry the pairs and cells 4 and 5 stay blank. The
    // level is won by the pairs alone.
    playLevels({level(2, 3, 60, 2)});
    waitForPlay();
    for (int blank : {4, 5}) {
        EXPECT_FALSE(card(blank).content()->enabled());
        EXPECT_FALSE(card(blank).button()->interactable);
    }
    tapCard(4);
    EXPECT_EQ(logCount("Not a pair") + logCount("New pair found"), 0);
    findPairs(0, 2);
    EXPECT_EQ(logCount("You completed level 1"), 1);
}

TEST_F(Board, TheNextAndBackButtonsFollowTheLevelAndItsLock) {
    playLevels({level(2, 2), level(2, 2), level(2, 2)});
    auto alpha = [&](const char* path) { return h.component<Image>(path)->color.a; };
    EXPECT_FLOAT_EQ(alpha("BackButton"), 0.5f);
    EXPECT_FALSE(h.component<Button>("BackButton")->interactable);
    // The button is at full strength although level 2 is locked. Fading marks the end of the list,
    // and a lock is answered by the sound when the button is tapped.
    EXPECT_FLOAT_EQ(alpha("NextButton"), 1);
    tap("NextButton");  // level 2 is still locked
    EXPECT_EQ(sounds(), std::vector<std::string>{"level_locked"});
    EXPECT_EQ(LevelsTable::selectedLevelID, 1);

    h.restart();
    missions({{level(2, 2), level(2, 2), level(2, 2)}});
    auto& levels = DataManager::FindMissionDataById(1, &data().filterdMissionsData)->levelsData;
    // The locks are opened in the loaded data before the level is played, so that the buttons are
    // set up from the changed state.
    levels[1].isLocked = levels[2].isLocked = false;
    play(1, 3);
    EXPECT_FLOAT_EQ(alpha("NextButton"), 0.5f) << "the last level";
    EXPECT_FLOAT_EQ(alpha("BackButton"), 1);
    tap("BackButton");
    EXPECT_EQ(h.component<Text>("Level")->text, "Level 2");
    EXPECT_FLOAT_EQ(alpha("NextButton"), 1);
}

TEST_F(Board, TheNextButtonOfAOneLevelMissionPlaysTheLockedSound) {
    playLevels({level(2, 2)});
    // Level 1 is both first and last here, yet the next button is not faded as it is on the last
    // of several levels. It answers a tap like a locked level does.
    EXPECT_FLOAT_EQ(h.component<Image>("NextButton")->color.a, 1);
    tap("NextButton");
    EXPECT_EQ(sounds(), std::vector<std::string>{"level_locked"});
}

TEST_F(Board, WhenTheClockRunsOutTheTimeOutDialogOffersToTryAgain) {
    playLevels({level(2, 2, 5)});
    waitForPlay();
    // One card is left open when the time runs out, so the check after the retry also shows that
    // it has been closed.
    tapCard(0);
    ASSERT_TRUE(h.runUntil([&] { return logCount("Time is out") == 1; }, 5));
    EXPECT_EQ(clock(), 0);
    h.runFor(0.5);
    EXPECT_TRUE(shown("TimeOutDialog/Content"));
    EXPECT_TRUE(shown("BlackArea/Shade"));
    tapCard(1);
    EXPECT_FALSE(faceUp(1)) << "the shade takes the taps";

    tap("TimeOutDialog/Content/RetryButton");
    h.runFor(0.5);
    EXPECT_FALSE(shown("TimeOutDialog/Content"));
    EXPECT_FALSE(shown("BlackArea/Shade"));
    // Half a second after the retry all four cards are face down, so the 3 s of pictures are not
    // shown again, and the clock of 5 already reads 4.
    EXPECT_EQ(faceDownCount(), 4);
    EXPECT_EQ(clock(), 4) << "the clock starts again";
    tapCard(1);
    EXPECT_TRUE(faceUp(1));
}

TEST_F(Board, TheClockStandsStillWhileTheAppIsAway) {
    playLevels({level(2, 2)});
    // Six seconds take the game past the pictures and the turning, so the clock is running when
    // the app goes away.
    h.runFor(6);
    const int before = clock();
    e().pause(true);  // the window is minimised
    h.runFor(20);
    e().pause(false);
    EXPECT_EQ(clock(), before);
    // Just over a second of play takes one off the clock, so none of the 20 s away is made up for
    // later.
    h.runFor(1.01);
    EXPECT_EQ(clock(), before - 1);
}

TEST_F(Board, TheMenuButtonLeadsToTheLevelTableAndTheBackKeyToo) {
    playLevels({level(2, 2)});
    tap("MenuButton");
    ASSERT_TRUE(h.runUntil([&] { return scene() == "Levels"; }, 1));

    h.restart();
    playLevels({level(2, 2)});
    h.key(Key::Escape);
    ASSERT_TRUE(h.runUntil([&] { return scene() == "Levels"; }, 1));
}

TEST_F(Board, AOneLevelMissionGoesBackToTheMissionsAndHidesNextAndBack) {
    missions({{level(2, 2)}});
    // Set before the level is played, because the board decides then whether to hide the two
    // buttons.
    h.component<Mission>("Mission-1")->levelsManagerComponent->singleLevel = true;
    play(1, 1);
    EXPECT_FALSE(h.component<Image>("NextButton")->enabled());
    EXPECT_FALSE(h.component<Image>("BackButton")->enabled());
    waitForPlay();
    findPairs(0, 2);
    tap("WinDialog/Content/WinDialogNextButton");
    ASSERT_TRUE(h.runUntil([&] { return scene() == "Missions"; }, 1));
}

TEST_F(Board, TheSameSeedLaysOutTheSameBoard) {
    const Level big = level(4, 5);
    auto layout = [&](uint32_t seed) {
        // Each layout gets a harness of its own, with the seed given at the start, so no random
        // numbers drawn for one board can affect the other.
        engine::testing::HarnessOptions o = options();
        o.seed = seed;
        engine::testing::Harness run(o);
        run.build(
            [&](Engine& en) {
                content::pairs::ensureDataManager(en);
                Object& m = en.scene().createObject("Mission-1");
                m.setTag("Mission");
                auto& levels = m.addComponent<LevelsManager>();
                levels.randomShuffleOnBuild = true;
                levels.levels = {big};
                m.addComponent<Mission>();
            },
            "TestMissions");
        Mission::Select(*run.component<Mission>("Mission-1"));
        // The mission and the level have to be chosen before the game scene is loaded, since the
        // board is built from that choice.
        LevelsTable::selectedLevelID = 1;
        run.load("Game");
        run.step();
        // The addresses serve for comparing alone and are not followed, because the harness they
        // come from ends with this function.
        std::vector<const void*> pictures;
        for (auto& cell : GameManager1::gridCells)
            pictures.push_back(cell->content()->sprite.get());
        return pictures;
    };
    EXPECT_EQ(layout(5), layout(5));
    // Without this check a board that was not shuffled at all would pass, since it too would look
    // the same twice.
    EXPECT_NE(layout(5), layout(6));
}

}  // namespace
