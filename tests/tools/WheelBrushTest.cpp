// The wheel brush scrubbed over the wheels by a finger: eight wipes a wheel,
// the dirt spray, and five stars whatever the number of wheels.
#include "ToolsFixture.h"
#include "content/cars/CarTable.h"
#include "platform/Object.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "tools/WheelBrush.h"
#include "wash/MoveVehicle.h"

using engine::Object;
using engine::Vec3;

namespace {
std::string dirtPath(int k) {
    const std::string n = std::to_string(k);
    return "Wheel" + n + "/AnimationHolder/Mask/Wheel/WheelDirt0" + n;
}
}  // namespace

class WheelBrushFixture : public ToolsFixture {
protected:
    WheelBrush* brush = nullptr;

    void chooseBrush(int carIndex) {
        startWash(carIndex, {"05"});
        choose("btnWheelBrush", "WheelBrush");
        ASSERT_TRUE(active("Tools/WheelBrush"));
        brush = h.find("Tools/WheelBrush")->getComponent<WheelBrush>();
        ASSERT_NE(brush, nullptr);
        h.step();  // its start-up has run
    }
    // Takes the brush by its bristles and carries it onto wheel k.
    void takeToWheel(int k) {
        press(at("Tools/WheelBrush"));
        moveTo(at("Wheel" + std::to_string(k)), 8);
    }
    int* status(int k) {
        int* s[] = {&brush->dirtWheel1Status, &brush->dirtWheel2Status, &brush->dirtWheel3Status};
        return s[k - 1];
    }
    engine::ParticleSystem* spray(int k) {
        engine::ParticleSystem* s[] = {brush->psDirt1.get(), brush->psDirt2.get(),
                                       brush->psDirt3.get()};
        return s[k - 1];
    }
};

class ScrubEveryWheel : public WheelBrushFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ScrubEveryWheel, EachWheelTakesEightWipesAndTheCarEarnsFiveStars) {
    {
        chooseBrush(GetParam());
        const int wheels = MoveVehicle::wheelsCount;
        ASSERT_EQ(wheels, content::cars::car(GetParam()).wheelCount);
        for (int k = 1; k <= wheels; ++k) {
            SCOPED_TRACE("wheel " + std::to_string(k));
            takeToWheel(k);
            const bool last = k == wheels;
            // Every wipe counts once: the counter steps up one at a time.
            std::vector<int> seen{*status(k)};
            const bool done = scrub(at("Wheel" + std::to_string(k)), 6, [&] {
                if (*status(k) != seen.back()) seen.push_back(*status(k));
                return last ? !active("Tools/WheelBrush") : h.find(dirtPath(k)) == nullptr;
            });
            ASSERT_TRUE(done);
            EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
            if (!last) {
                EXPECT_EQ(brush->LeftToBeCleaned.find("Wheel" + std::to_string(k) + ","),
                          std::string::npos);
                release();
            }
        }
        // The fifth star came with the last wheel's eighth wipe, before its
        // fade: the tool is put away and that wheel keeps its faint dirt.
        EXPECT_EQ(g->starsCleanWheelBrush, 5);
        EXPECT_NE(g->AllCompletedToolActions.find("05,"), std::string::npos);
        Object* lastDirt = h.find(dirtPath(wheels));
        ASSERT_NE(lastDirt, nullptr);
        EXPECT_NEAR(lastDirt->getComponent<engine::Image>()->color.a,
                    1 - (5 * 6 - 5) / 35.f - 5 / 40.f, 1e-4);
        release();
    }
}

// Car 0 has two wheels, car 8 (the school bus) and car 10 (the tractor) three.
INSTANTIATE_TEST_SUITE_P(Cars, ScrubEveryWheel, ::testing::Values(0, 8, 10));

TEST_F(WheelBrushFixture, ATwoWheeledCarListsTwoWheelsAndCountsTheThirdAsClean) {
    chooseBrush(0);
    EXPECT_EQ(brush->LeftToBeCleaned, "Wheel1,Wheel2,");
    EXPECT_EQ(brush->dirtWheel1Status, 0);
    EXPECT_EQ(brush->dirtWheel2Status, 0);
    EXPECT_EQ(brush->dirtWheel3Status, 7);
    EXPECT_EQ(brush->psDirt3.get(), nullptr);
    for (int k = 1; k <= 2; ++k) {
        ASSERT_NE(spray(k), nullptr);
        EXPECT_FALSE(spray(k)->isEmitting()) << "the sprays wait for a wipe";
    }
}

TEST_F(WheelBrushFixture, ReleasedInMidWipeTheWipeStillFadesAndCounts) {
    chooseBrush(0);
    takeToWheel(1);
    const Vec3 wheel = at("Wheel1");
    // Three wipes, then into the fourth (n = 3).
    ASSERT_TRUE(scrub(wheel, 3, [&] { return brush->dirtWheel1Status == 3 && !brush->bCleaning; }));
    ASSERT_TRUE(scrub(wheel, 1, [&] { return brush->dirtWheel1Status == 4; }));
    EXPECT_TRUE(brush->bCleaning);
    EXPECT_TRUE(spray(1)->isEmitting()) << "the wheel being wiped sprays mud";
    EXPECT_FALSE(spray(2)->isEmitting());
    release();
    EXPECT_FALSE(brush->bCleaning);
    EXPECT_FALSE(spray(1)->isEmitting()) << "the spray stops with the finger";
    hold(0.5);
    EXPECT_FALSE(spray(1)->isEmitting()) << "and the periodic test keeps it stopped";
    EXPECT_EQ(brush->dirtWheel1Status, 4);
    auto* image = h.find(dirtPath(1))->getComponent<engine::Image>();
    EXPECT_NEAR(image->color.a, 1 - (5 * 3 - 5) / 35.f - 5 / 40.f, 1e-4)
        << "the fourth wipe faded all six steps";
}

TEST_F(WheelBrushFixture, OffTheWheelsNothingIsWipedAndTheSprayStops) {
    chooseBrush(0);
    takeToWheel(1);
    ASSERT_TRUE(scrub(at("Wheel1"), 1, [&] { return spray(1)->isEmitting(); }));
    const int wipes = brush->dirtWheel1Status;
    // Up onto the roof, away from any wheel.
    moveTo({0, 2.5f, 0}, 3);
    hold(0.5);  // the running wipe ends, the next tests find no dirt
    EXPECT_FALSE(spray(1)->isEmitting());
    EXPECT_FALSE(brush->bCleaning);
    EXPECT_EQ(brush->dirtWheel1Status, wipes);
    EXPECT_EQ(brush->dirtWheel2Status, 0);
    release();
}
