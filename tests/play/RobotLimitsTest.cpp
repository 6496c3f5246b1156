// The robot never hangs: a tool the scene lacks, or dirt no finger can
// reach, is logged and left, and the wash is given up within its limits.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/StandardSubsystems.h"
#include "platform/testing/Harness.h"
#include "robot/AutoPlayer.h"
#include "tools/LeafBlower.h"
#include "tools/WaterGun.h"
#include "wash/Gameplay.h"
#include "wash/SelectCar.h"

namespace {

class RobotLimits : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions o;
        o.setup = [](engine::Engine& e) {
            engine::addStandardSubsystems(e, {.renderer = false});
            content::registerScenes(e);
            SelectCar::ActiveItemNo = 1;
            AutoPlayer& robot = AutoPlayer::addTo(e);
            robot.playOn = false;
            robot.actionTimeLimit = 12;
        };
        return o;
    }
    engine::testing::Harness h{options()};
    Gameplay* g = nullptr;

    // Loads the wash with a seed that keeps the action.
    void loadKeeping(int action) {
        for (uint32_t seed = 1; seed < 100; ++seed) {
            h.engine().random().seed(seed);
            ASSERT_TRUE(h.load("Gameplay"));
            h.step();
            g = Gameplay::Instance.get();
            if (g->RemovedToolsList.find(washActions::code(action)) == std::string::npos) return;
        }
        FAIL() << "no seed keeps action " << action;
    }
    bool endedOrGaveUp() {
        return h.log().contains(AutoPlayer::kDoneLine) ||
               h.log().contains(AutoPlayer::kGivenUpLine);
    }
};

TEST_F(RobotLimits, AToolTheSceneLacksIsLoggedAndTheWashGivenUp) {
    loadKeeping(1);
    h.log().clearCaptured();
    h.engine().scene().destroy(*h.engine().scene().findObjectOfType<LeafBlower>(true));
    ASSERT_TRUE(h.runUntil([&] { return endedOrGaveUp(); }, 120));
    EXPECT_TRUE(h.log().contains("autoplay: the scene has no tool for action 01"));
    EXPECT_TRUE(h.log().contains(AutoPlayer::kGivenUpLine));
    EXPECT_FALSE(h.log().contains(AutoPlayer::kDoneLine));
    // It did what it could: every other action of the first bay has its stars.
    for (int a = 2; a <= 7; ++a) {
        if (g->RemovedToolsList.find(washActions::code(a)) != std::string::npos) continue;
        EXPECT_EQ(AutoPlayer::stars(*g, a), 5) << "action " << a;
    }
}

TEST_F(RobotLimits, DirtOutOfReachEndsTheActionAtItsTimeLimit) {
    loadKeeping(4);
    h.runFor(4);  // the car is in place
    // A stain pushed far off the car, where the gun can never aim.
    engine::Object* stain = h.find("CAR/Mask/Stains/stain1");
    ASSERT_NE(stain, nullptr);
    stain->transform().setPosition({-9, -4, 0});
    h.log().clearCaptured();
    const double start = h.engine().time().time;
    ASSERT_TRUE(h.runUntil([&] { return endedOrGaveUp(); }, 200));
    EXPECT_TRUE(h.log().contains("autoplay: action 04 left at 4 stars"));
    EXPECT_TRUE(h.log().contains(AutoPlayer::kGivenUpLine));
    auto* gun = h.engine().scene().findObjectOfType<WaterGun>(true);
    EXPECT_EQ(gun->LeftToBeCleaned, "stain1,");
    // The bay's other actions and the wait for "Next" fit in the bay's limit.
    EXPECT_LT(h.engine().time().time - start, 240);
}

}  // namespace
