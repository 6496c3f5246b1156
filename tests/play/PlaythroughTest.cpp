// Whole washes played by the robot in the real "Gameplay" scene, from the
// car's arrival to the end of the drive-out, for every car and a few seeds
// (the seed draws the tool set). The robot plays through pointer input only;
// the stars are the controller's own.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Scenes.h"
#include "platform/StandardSubsystems.h"
#include "platform/testing/Harness.h"
#include "wash/AutoPlayer.h"
#include "wash/Gameplay.h"
#include "wash/SelectCar.h"
#include "wash/ToolJob.h"

namespace {

struct WashCase {
    int car;
    uint32_t seed;
};

std::string caseName(const ::testing::TestParamInfo<WashCase>& info) {
    return "car" + std::to_string(info.param.car) + "_seed" + std::to_string(info.param.seed);
}

std::vector<WashCase> everyCar() {
    std::vector<WashCase> cases;
    // Seeds differ from car to car, so that the cars between them meet every
    // tool set the stager can draw.
    for (int car = 0; car < 22; ++car)
        for (uint32_t k = 0; k < 3; ++k) cases.push_back({car, 1 + 3 * uint32_t(car) + k});
    return cases;
}

// Game seconds a wash may take before the test calls it stuck: far more than
// the robot needs, so only a real fault gets there.
constexpr double kWashLimit = 400;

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
    static engine::testing::HarnessOptions options(uint32_t seed, int car) {
        engine::testing::HarnessOptions o;
        o.seed = seed;
        o.frameTime = 1.f / 30.f;
        o.setup = [car](engine::Engine& e) {
            engine::addStandardSubsystems(e, {.renderer = false});
            content::registerScenes(e);
            SelectCar::ActiveItemNo = car + 1;
            AutoPlayer::addTo(e).playOn = false;
        };
        return o;
    }
    engine::testing::Harness h{options(GetParam().seed, GetParam().car)};
};

TEST_P(Playthrough, TheRobotWashesTheCarToFiveStarsInEveryKeptAction) {
    const int car = GetParam().car;
    ASSERT_TRUE(h.load("Gameplay"));
    h.step();
    Gameplay* g = Gameplay::Instance.get();
    ASSERT_NE(g, nullptr);

    // The tool set is drawn when the scene starts; the robot must know a
    // tool for every action kept.
    h.runFor(1);
    for (int a = 1; a <= 11; ++a) {
        if (g->RemovedToolsList.find(Gameplay::Code(a)) != std::string::npos) continue;
        ASSERT_TRUE(toolJob(h.engine(), a)) << "no tool for action " << Gameplay::Code(a);
    }

    ASSERT_TRUE(h.runUntil(
        [&] {
            return h.log().contains(AutoPlayer::kDoneLine) ||
                   h.log().contains(AutoPlayer::kGivenUpLine);
        },
        kWashLimit));
    ASSERT_TRUE(h.log().contains(AutoPlayer::kDoneLine))
        << "the robot did not finish the wash of car " << car << "\n"
        << robotLog(h.log());

    int sum = 0;
    for (int a = 1; a <= 11; ++a) {
        const int stars = AutoPlayer::stars(*g, a);
        sum += stars;
        if (g->RemovedToolsList.find(Gameplay::Code(a)) != std::string::npos)
            EXPECT_EQ(stars, 0) << "removed action " << Gameplay::Code(a);
        else
            EXPECT_EQ(stars, 5) << "kept action " << Gameplay::Code(a) << "\n" << robotLog(h.log());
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
