// The run-wide switches and holders of the game's shell, and the class-wide
// state that every run starts afresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/Static.h"
#include "platform/testing/Harness.h"
#include "shell/DisableLogs.h"
#include "shell/GlobalVariables.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

using engine::testing::Harness;

TEST(GlobalState, DisableLogsSilencesTheRestOfTheRun) {
    // The run with true shows that both messages are otherwise heard, so their absence with false
    // means something.
    for (bool show : {true, false}) {
        Harness h;
        h.engine().scenes().registerScene("Other", [](engine::Engine&) {});
        h.build([show](engine::Engine& e) {
            e.scene().createObject("Logs").addComponent<DisableLogs>().ShowLogs = show;
        });
        // The component gets its first frame here, before the first message is logged.
        h.step();
        h.log().info("after start");
        h.engine().scenes().loadScene("Other");
        // The switch happens at the end of this frame, so the second message is logged in the new
        // scene.
        h.step();
        h.log().info("in the next scene");
        EXPECT_EQ(h.log().contains("after start"), show);
        EXPECT_EQ(h.log().contains("in the next scene"), show);
    }
}

TEST(GlobalState, GlobalVariablesSurvivesSceneLoads) {
    Harness h;
    h.engine().scenes().registerScene("Other", [](engine::Engine&) {});
    h.build([](engine::Engine& e) {
        e.scene().createObject("Globals").addComponent<GlobalVariables>();
    });
    // A handle reads null once its object is destroyed, which a plain pointer could not show.
    engine::Handle<engine::Object> globals = h.find("Globals");
    h.engine().scenes().loadScene("Other");
    h.step();
    EXPECT_TRUE(globals);
    // Together the two checks say that the very same object lives on and that the new scene can
    // find it by name.
    EXPECT_NE(h.find("Globals"), nullptr);
}

namespace {
// The value in braces is what every run starts from; holder has none and starts null.
struct Counters {
    inline static engine::Static<int> starts{3};
    inline static engine::Static<bool> paused{false};
    inline static engine::Static<std::string> state{"idle"};
    inline static engine::Static<std::vector<int>> amounts{std::vector<int>{10, 20}};
    inline static engine::Static<engine::Handle<engine::Object>> holder;
};
}  // namespace

TEST(GlobalState, ClassWideFieldsStartAfreshWithEveryRun) {
    Harness h;
    h.build([](engine::Engine& e) { e.scene().createObject("Kept"); });
    Counters::starts += 4;
    ++Counters::starts;
    Counters::paused = true;
    Counters::state = "busy";
    Counters::state += "!";
    Counters::amounts.push_back(30);
    Counters::holder = h.find("Kept");
    SelectCar::ActiveItemNo = 7;
    Tutorial::tutorialState = "Sponge";
    // 3 + 4 + 1, through both += and ++.
    EXPECT_EQ(Counters::starts, 8);
    EXPECT_EQ(Counters::state, "busy!");
    EXPECT_TRUE(Counters::holder);

    h.restart();
    EXPECT_EQ(Counters::starts, 3);
    EXPECT_FALSE(Counters::paused);
    EXPECT_EQ(Counters::state, "idle");
    EXPECT_EQ(Counters::amounts, (std::vector<int>{10, 20}));
    EXPECT_FALSE(Counters::holder);
    // The game's own class-wide fields go back to their starting values in the same way as those
    // of Counters.
    EXPECT_EQ(SelectCar::ActiveItemNo, 0);
    EXPECT_TRUE(Tutorial::tutorialState.empty());
}

// A picture kept by class-wide state dies with its run's renderer otherwise,
// and letting it go at the next run's start touched a renderer already gone.
TEST(GlobalState, WhatClassWideFieldsHoldGoesWithTheRunsEngine) {
    // The static outlives the harness, so the number can only be freed if the end of the engine
    // empties it.
    static engine::Static<std::shared_ptr<int>> kept;
    std::weak_ptr<int> seen;
    {
        Harness h;
        kept = std::make_shared<int>(1);
        // A weak pointer watches the number without keeping it alive; kept is its only owner.
        seen = kept;
    }
    EXPECT_TRUE(seen.expired());
}
