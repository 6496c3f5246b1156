// Whole washes played by the robot in the real "Gameplay" scene, from the
// car's arrival to the end of the drive-out. Every car is washed three times:
// once with the leaf blower, shears, water gun, wax cloth and polisher, once
// with the wheel brush, sponge, rotating brush, tyre pump and gas pump (the
// hose is always there), and once with whatever the stager draws, so every
// tool meets every car. The robot plays through pointer input only; the
// stars are the controller's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/cars/CarTable.h"
#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/StandardSubsystems.h"
#include "platform/testing/Harness.h"
#include "robot/AutoPlayer.h"
#include "robot/ToolJob.h"
#include "wash/Gameplay.h"
#include "wash/SelectCar.h"

namespace {

struct ToolSet {
    const char* name;
    std::vector<int> actions;  // must all be kept (those the car can have)
};
const ToolSet kToolSets[] = {
    {"blowerShearsGunWax", {1, 2, 4, 8, 9}},
    {"brushesPumps", {5, 6, 7, 10, 11}},
    {"drawn", {}},
};

struct WashCase {
    int car;
    const ToolSet* set;
};

std::string caseName(const ::testing::TestParamInfo<WashCase>& info) {
    return "car" + std::to_string(info.param.car) + "_" + info.param.set->name;
}

std::vector<WashCase> everyCar() {
    std::vector<WashCase> cases;
    for (int car = 0; car < content::cars::kCarCount; ++car)
        for (const ToolSet& set : kToolSets) cases.push_back({car, &set});
    return cases;
}

// Game seconds a wash may take before the test calls it stuck: far more than
// the robot needs, so only a real fault gets there.
constexpr double kWashLimit = 400;

bool removed(const Gameplay& g, int action) {
    return g.RemovedToolsList.find(washActions::code(action)) != std::string::npos;
}

// The robot's own lines and every warning: what a failure needs to be read.
std::string robotLog(const engine::Log& log) {
    std::string out;
    for (const auto& line : log.captured())
        if (line.level != engine::LogLevel::Info || line.text.starts_with("autoplay:"))
            out += line.text + "\n";
    return out;
}

class Playthrough : public ::testing::TestWithParam<WashCase> {
protected:
    static engine::testing::HarnessOptions options(int car) {
        engine::testing::HarnessOptions o;
        o.frameTime = 1.f / 60.f;  // the game's own frame: tool motions depend on it
        o.setup = [car](engine::Engine& e) {
            engine::addStandardSubsystems(e, {.renderer = false});
            content::registerScenes(e);
            SelectCar::ActiveItemNo = car + 1;
            AutoPlayer::addTo(e).playOn = false;
        };
        return o;
    }
    engine::testing::Harness h{options(GetParam().car)};

    // Loads the wash with the first seed whose drawn tool set keeps the
    // actions asked for; the robot starts over with every load. Seeds start
    // apart for each car, so the cars meet different draws.
    Gameplay* loadWashKeeping(const std::vector<int>& wanted) {
        const int car = GetParam().car;
        const bool wheels = content::cars::car(car).hasWheels();
        for (uint32_t seed = 1 + 100 * uint32_t(car); seed < 100 * uint32_t(car + 1); ++seed) {
            h.engine().random().seed(seed);
            if (!h.load("Gameplay")) return nullptr;
            h.step();
            Gameplay* g = Gameplay::Instance.get();
            bool all = g != nullptr;
            for (int a : wanted) {
                const bool needsWheels = a == 5 || a == 10 || a == 11;
                if (all && (wheels || !needsWheels)) all = !removed(*g, a);
            }
            if (all) return g;
        }
        return nullptr;
    }
};

TEST_P(Playthrough, TheRobotWashesTheCarToFiveStarsInEveryKeptAction) {
    const int car = GetParam().car;
    Gameplay* g = loadWashKeeping(GetParam().set->actions);
    ASSERT_NE(g, nullptr) << "no seed draws the tool set";
    h.log().clearCaptured();  // the tries before this load are not this wash

    // The robot must know a tool for every action kept.
    for (int a = 1; a <= 11; ++a) {
        if (removed(*g, a)) continue;
        ASSERT_TRUE(toolJob(h.engine(), a)) << "no tool for action " << washActions::code(a);
    }

    ASSERT_TRUE(h.runUntil(
        [&] {
            return h.log().contains(AutoPlayer::kDoneLine) ||
                   h.log().contains(AutoPlayer::kGivenUpLine);
        },
        kWashLimit));
    ASSERT_TRUE(h.log().contains(AutoPlayer::kDoneLine))
        << "the robot did not finish the wash of car " << car << " (removed " << g->RemovedToolsList
        << ")\n"
        << robotLog(h.log());

    int sum = 0;
    for (int a = 1; a <= 11; ++a) {
        const int stars = AutoPlayer::stars(*g, a);
        sum += stars;
        if (removed(*g, a))
            EXPECT_EQ(stars, 0) << "removed action " << washActions::code(a);
        else
            EXPECT_EQ(stars, 5) << "kept action " << washActions::code(a) << "\n"
                                << robotLog(h.log());
    }
    EXPECT_EQ(SelectCar::CollectedStars, sum);
    EXPECT_TRUE(h.log().contains(std::string(AutoPlayer::kDoneLine) +
                                 " car=" + std::to_string(car) + " stars=" + std::to_string(sum)));
    std::string errors;
    for (const auto& line : h.log().captured())
        if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
    EXPECT_EQ(errors, "");
}

INSTANTIATE_TEST_SUITE_P(EveryCar, Playthrough, ::testing::ValuesIn(everyCar()), caseName);

}  // namespace
