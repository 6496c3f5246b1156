// A wash as a child meets it, driven through the real scene; stars come from
// the tools' callbacks.
#include "WashFixture.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/anim/ParticleSystem.h"
#include "wash/LevelTransition.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

// Each change is caught between two samples: input returns between 1.5 and 2.1 s, the first row
// shows between 3.7 and 3.9 s, and the glow starts between 4.7 and 5.1 s.
TEST_F(WashFixture, ArrivalBlocksInputThenShowsTheFirstRowAndGlows) {
    keepActions({"01"});
    EXPECT_TRUE(blocked());
    h.runFor(1.5);
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(active("ToolsButtonsHolder1"));
    h.runFor(0.6);  // 2.1 s
    EXPECT_FALSE(blocked());
    h.runFor(1.6);  // 3.7 s
    EXPECT_FALSE(active("ToolsButtonsHolder1"));
    h.runFor(0.2);  // 3.9 s
    EXPECT_TRUE(active("ToolsButtonsHolder1"));
    EXPECT_FALSE(active("ToolsButtonsHolder2"));
    EXPECT_FALSE(active("btnNext"));
    auto* glow = obj("btnCleanLeaves")->getComponent<engine::Animator>();
    h.runFor(0.8);
    EXPECT_FALSE(glow->isInState("Glow"));
    h.runFor(0.4);
    EXPECT_TRUE(glow->isInState("Glow"));
}

TEST_F(WashFixture, TapsWhileBlockedDoNothing) {
    keepActions({"01"});
    h.runFor(0.5);
    // At 0.5 s the row is still hidden, and a tap would miss for that reason alone. Showing it by
    // hand leaves the blocker as the only thing in the way.
    g->ToolsButtonsHolder1->setActive(true);  // even a visible button is behind the blocker
    tapObject("btnCleanLeaves");
    EXPECT_FALSE(active("Tools/LeafBlower"));
}

TEST_F(WashFixture, TappingAToolButtonShowsItsToolAndAgainDoesNothing) {
    keepActions({"01", "02"});
    arrive();
    tapObject("btnCleanLeaves");
    EXPECT_TRUE(active("Tools/LeafBlower"));
    EXPECT_EQ(Tutorial::tutorialState, "clean_leaves");
    EXPECT_FALSE(Tutorial::bPause);
    EXPECT_TRUE(slot("ButtonClick")->isPlaying());
    // The first click sound has to end first, or the check after the second tap could not tell an
    // old sound from a new one.
    h.runFor(0.5);  // the click is over
    ASSERT_FALSE(slot("ButtonClick")->isPlaying());
    tapObject("btnCleanLeaves");
    EXPECT_TRUE(active("Tools/LeafBlower"));
    EXPECT_FALSE(slot("ButtonClick")->isPlaying());  // not even the click
    // Another action's button swaps the tools: the one in use is hidden as the new one appears.
    tapObject("btnCutBranches");
    EXPECT_FALSE(active("Tools/LeafBlower"));
    EXPECT_TRUE(active("Tools/Shears"));
}

TEST_F(WashFixture, OneStarMarksAnActionDoneAndLightsItsButton) {
    arrive();
    g->AddStarDirt();
    EXPECT_EQ(g->AllCompletedToolActions, "03,");  // done, even out of order
    // The pointer stays at 0 because action 01 is not done yet, although 03 already is. Once 01
    // and 02 follow, it runs on to 3, while the list keeps the order in which the actions were
    // done.
    EXPECT_EQ(g->lastCompletedToolAction, 0);
    EXPECT_TRUE(starLit("btnCleanDirt", 1));
    g->AddStarLeaves();
    g->AddStarBranch();
    EXPECT_EQ(g->AllCompletedToolActions, "03,01,02,");
    // The bay test moves the pointer over every leading done action.
    EXPECT_EQ(g->lastCompletedToolAction, 3);
}

TEST_F(WashFixture, NextShowsWhenEveryRemainingFirstBayActionHasAStar) {
    arrive();
    // The literals join into "0502,04,06,07,", with no comma between 05 and 02. That leaves 01 and
    // 03 to be done in the first bay.
    g->RemovedToolsList =
        "05"
        "02,"
        "04,"
        "06,07,";
    g->AddStarLeaves();
    EXPECT_FALSE(active("btnNext"));
    g->AddStarDirt();
    EXPECT_TRUE(active("btnNext"));
    // The pointer stops at the last action done; removed ones never move it.
    EXPECT_EQ(g->lastCompletedToolAction, 3);
}

TEST_F(WashFixture, FifthStarBurstsAtTheToolHidesItAndGlowsTheNextButton) {
    keepActions({"01", "02"});
    arrive();
    tapObject("btnCleanLeaves");
    // The tool is moved to a place of its own, so the burst's position can be seen to come from
    // the tool.
    h.find("Tools/LeafBlower")->transform().setPosition({1, 2, 0});
    // Four stars leave the tool in use; only the fifth ends the action, so the state is checked on
    // both sides of it.
    for (int i = 0; i < 4; ++i) g->AddStarLeaves();
    EXPECT_TRUE(active("Tools/LeafBlower"));
    g->AddStarLeaves();
    EXPECT_FALSE(active("Tools/LeafBlower"));
    EXPECT_TRUE(slot("Correct")->isPlaying());
    auto* burst = obj("psDisableTool")->getComponent<engine::ParticleSystem>();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_NEAR(burst->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(burst->transform().position().y, 2, 1e-4);
    EXPECT_TRUE(starLit("btnCleanLeaves", 5));
    // The glow on the next button comes after a delay, so it is looked for a little over a second
    // later.
    h.runFor(1.1);
    EXPECT_TRUE(obj("btnCutBranches")->getComponent<engine::Animator>()->isInState("Glow"));
}

TEST_F(WashFixture, WheelToolFiltersGiveFiveStarsForTwoAndThreeWheels) {
    struct Case {
        int wheels;
        std::vector<std::pair<int, int>> calls;  // wheel, status
        int expected;
    } cases[] = {
        // Every status of every wheel; only the listed ones count after the first call.
        {2,
         {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 1}, {2, 4}, {2, 5}, {2, 7}},
         5},
        {3, {{1, 1}, {1, 4}, {1, 7}, {2, 4}, {2, 7}, {3, 4}, {3, 6}, {3, 7}}, 5},
        {3, {{1, 1}, {2, 4}, {2, 5}, {3, 5}}, 1},
    };
    // All cases run on one wash, so the start flag and the star counter are cleared before each,
    // and the wheel count is set before the first call because the filter depends on it.
    for (const auto& c : cases) {
        MoveVehicle::wheelsCount = c.wheels;
        g->bStartWheelBrush = false;
        g->starsCleanWheelBrush = 0;
        // In the last case only the first call earns a star: with three wheels, the other wheel
        // and status pairs it passes are not among those that count.
        for (auto [wheel, status] : c.calls) g->AddStarWheelBrush(wheel, status);
        EXPECT_EQ(g->starsCleanWheelBrush, c.expected) << c.wheels << " wheels";
    }
    struct TyreCase {
        int wheels;
        std::vector<std::pair<int, int>> calls;
        int expected;
    } tyres[] = {
        {2, {{1, 1}, {1, 4}, {1, 7}, {1, 8}, {2, 4}, {2, 8}}, 5},
        {3, {{1, 1}, {1, 4}, {1, 8}, {2, 4}, {2, 8}, {3, 8}}, 5},
    };
    for (const auto& c : tyres) {
        MoveVehicle::wheelsCount = c.wheels;
        g->bStartInflatation = false;
        g->starsInflateTires = 0;
        for (auto [wheel, status] : c.calls) g->AddStarInflateTires(wheel, status);
        EXPECT_EQ(g->starsInflateTires, c.expected) << c.wheels << " wheels (tyres)";
    }
}

TEST_F(WashFixture, WaxingAfterPolishResetsThePolishStarsButKeepsItDone) {
    keepActions({"08", "09"});
    arrive();
    // Without 10 and 11, the second bay is left with 08 and 09, so one star on each is enough for
    // the next button.
    g->RemovedToolsList = "10,11,";
    // The pointer is put at the end of the first bay, as it would be after actions 01 to 07.
    g->lastCompletedToolAction = 7;
    g->ToolsButtonsHolder1->setActive(false);  // as in the second bay
    g->ToolsButtonsHolder2->setActive(true);
    g->AddStarWaxCar();
    g->AddStarPolishCar();
    g->AddStarPolishCar();
    EXPECT_TRUE(active("btnNext"));
    ASSERT_TRUE(starLit("btnPolishCar", 2));
    // Waxing again clears the polish stars, both the counter and the lights, but 09 stays in the
    // done list. The next button depends on that list, so it stays visible.
    g->AddStarWaxCar();
    EXPECT_EQ(g->starsPolishCar, 0);
    EXPECT_FALSE(starLit("btnPolishCar", 1));
    EXPECT_FALSE(starLit("btnPolishCar", 2));
    EXPECT_NE(g->AllCompletedToolActions.find("09,"), std::string::npos);
    EXPECT_TRUE(active("btnNext"));
}

TEST_F(WashFixture, RemovedListWithoutSeparatorAfter05CountsEveryCode) {
    g->RemovedToolsList =
        "05"
        "02,"
        "04,"
        "10,11,";
    // Done and removed codes together cover 01 to 11. The pointer stops at 7 and then at 9, the
    // last action done in each bay, and does not move on to the removed 10 and 11.
    g->AllCompletedToolActions = "01,03,06,07,08,09,";
    EXPECT_TRUE(g->TestFirstActions());
    EXPECT_EQ(g->lastCompletedToolAction, 7);
    EXPECT_TRUE(g->TestSecondActions());
    EXPECT_EQ(g->lastCompletedToolAction, 9);
    // From 9 the search skips the removed 10 and 11 and ends on 12, one past the last action.
    g->HighlightNextToolButton();
    EXPECT_EQ(g->nextTool, 12);
}

TEST_F(WashFixture, WholeWashThroughBothBaysSumsTheStars) {
    arrive();
    // Leaves two actions for each bay: 01 and 03 in the first, 08 and 09 in the second.
    g->RemovedToolsList =
        "05"
        "02,"
        "04,"
        "06,07,"
        "10,11,";
    for (int i = 0; i < 5; ++i) g->AddStarLeaves();
    for (int i = 0; i < 3; ++i) g->AddStarDirt();
    ASSERT_TRUE(active("btnNext"));
    tapObject("btnNext");
    EXPECT_FALSE(active("btnNext"));
    EXPECT_TRUE(blocked());
    h.step();  // the car starts down a frame after the press
    EXPECT_TRUE(MoveVehicle::bMoveDown);
    // The second row must still be hidden just over 7.5 s after the press and be there at about
    // 8.1 s.
    h.runFor(7.5);
    EXPECT_FALSE(active("ToolsButtonsHolder2"));
    h.runFor(0.6);  // 8 s after the press
    EXPECT_TRUE(active("ToolsButtonsHolder2"));
    EXPECT_FALSE(active("ToolsButtonsHolder1"));
    h.runFor(0.6);
    // Action 08 is the first one left in the second bay, so it is the next to be suggested.
    EXPECT_EQ(g->nextTool, 8);
    for (int i = 0; i < 5; ++i) g->AddStarWaxCar();
    for (int i = 0; i < 4; ++i) g->AddStarPolishCar();
    ASSERT_TRUE(active("btnNext"));
    tapObject("btnNext");
    h.runFor(0.2);
    EXPECT_TRUE(active("TestDriveBG"));
    // The first bay gave 5 + 3 stars and the second 5 + 4, which makes 17.
    EXPECT_EQ(SelectCar::CollectedStars, 17);
    EXPECT_EQ(SelectCar::TotalStars, 17);
}

TEST_F(WashFixture, HomeDuringTheBayChangeStopsEverything) {
    arrive();
    g->RemovedToolsList =
        "05"
        "02,"
        "04,"
        "06,07,";
    g->AddStarLeaves();
    g->AddStarDirt();
    tapObject("btnNext");
    // One second into a change that takes about eight, so the sequence is still running when home
    // is pressed.
    h.runFor(1.0);
    // Slowed on purpose, so that the return to 1 can be seen.
    h.engine().time().timeScale = 0.5f;
    g->btnHomeClicked();
    EXPECT_FALSE(MoveVehicle::bMoveDown);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale, 1);
    EXPECT_FALSE(g->isSequenceRunning("NextGarage"));
    // Longer than the rest of the change would take, so a sequence that had survived would have
    // shown the second row by now.
    h.runFor(8);
    EXPECT_FALSE(active("ToolsButtonsHolder2"));  // the change never finishes
}

TEST_F(WashFixture, RestartClosesTheCurtainAndReloadsTheWashOnce) {
    arrive();
    int loads = 0;
    // Registered after the arrival, so only loads caused by the restart are counted.
    h.engine().scenes().onSceneLoaded([&](const std::string&) { ++loads; });
    // This handle turns false once the old wash is destroyed, which shows when the reload happens:
    // not yet at 0.5 s, but by 1.2 s.
    engine::Handle<Gameplay> first = g;
    g->RESET_ALL();
    g->RESET_ALL();  // a second press while the curtain closes is ignored
    EXPECT_TRUE(LevelTransition::Instance(h.engine())->bLoadScene);
    h.runFor(0.5);
    EXPECT_TRUE(first);
    h.runFor(0.7);
    EXPECT_FALSE(first);
    EXPECT_NE(Gameplay::Instance.get(), nullptr);
    // Leaves time for a second load to show up, had the second press started one.
    h.runFor(2);
    EXPECT_EQ(loads, 1);
    // The curtain is looked up again after the reload instead of keeping a pointer from before it.
    auto* curtain = LevelTransition::Instance(h.engine());
    EXPECT_FALSE(curtain->bLoadScene);
    // The new wash opens the curtain and gives input back after a second.
    EXPECT_TRUE(curtain->anim->isInState("Opening"));
    EXPECT_FALSE(blocked());
}
