// The run-wide switches and holders of the game's shell.
#include <gtest/gtest.h>

#include "platform/testing/Harness.h"
#include "shell/DisableLogs.h"
#include "shell/GlobalVariables.h"

using engine::testing::Harness;

TEST(GlobalState, DisableLogsSilencesTheRestOfTheRun) {
    for (bool show : {true, false}) {
        Harness h;
        h.engine().registerScene("Other", [](engine::Engine&) {});
        h.build([show](engine::Engine& e) {
            e.createObject("Logs").addComponent<DisableLogs>().ShowLogs = show;
        });
        h.step();
        h.log().info("after start");
        h.engine().loadScene("Other");
        h.step();
        h.log().info("in the next scene");
        EXPECT_EQ(h.log().contains("after start"), show);
        EXPECT_EQ(h.log().contains("in the next scene"), show);
    }
}

TEST(GlobalState, GlobalVariablesSurvivesSceneLoads) {
    Harness h;
    h.engine().registerScene("Other", [](engine::Engine&) {});
    h.build([](engine::Engine& e) { e.createObject("Globals").addComponent<GlobalVariables>(); });
    engine::Handle<engine::Object> globals = h.find("Globals");
    h.engine().loadScene("Other");
    h.step();
    EXPECT_TRUE(globals);
    EXPECT_NE(h.find("Globals"), nullptr);
}
