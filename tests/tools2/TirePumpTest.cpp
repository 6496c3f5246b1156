// The tyre pump on the test car, moved by a finger: it takes over near a
// valve, pumps in eight steps, lets go when grabbed and carries on later.
#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"
#include "tools/TirePump.h"
#include "wash/Tutorial.h"

using engine::Vec3;

namespace {

class TirePumpTest : public ToolsFixture {
protected:
    TirePump* pump = nullptr;

    void showPump(int carIndex = 0) {
        wash(10, carIndex);
        arrive();
        showSecondRow();
        choose(10);
        pump = tool<TirePump>("Tools/TirePump");
        ASSERT_NE(pump, nullptr);
        h().step();
    }
    Vec3 tip() { return world("Tools/TirePump/PumpTip"); }
    float reach(const std::string& mark) { return (tip() - world(mark)).xy().length(); }
    float wheelHeight(int k) {
        auto* rect = obj("Wheel" + std::to_string(k) + "/AnimationHolder/Mask/Wheel")
                         ->getComponent<engine::RectTransform>();
        return rect->anchoredPosition().y;
    }
    float flatScale(int k) {
        return obj("Wheel" + std::to_string(k) + "/AnimationHolder/FlatTire")
            ->transform()
            .localScale()
            .x;
    }
    // Carries the grabbed point over the car and down onto a point, as a
    // child does from where the pump stands beside the car (a straight line
    // low along the car would pass the other valves on the way).
    void carryTo(Vec3 to) {
        moveTo(to + Vec3{0, 2.5f, 0}, 12);
        moveTo(to, 12);
    }
    // Carries the pump by its tip onto a point.
    void bringTipTo(Vec3 to) {
        grab(tip());
        carryTo(to);
        lift();
    }
};

TEST_F(TirePumpTest, FindsTheValvesOfTheCarWhenFirstShown) {
    ASSERT_NO_FATAL_FAILURE(showPump());
    EXPECT_EQ(pump->LeftToBeCleaned, "Wheel1,Wheel2,");
    EXPECT_TRUE(pump->Wheel1);
    EXPECT_TRUE(pump->Wheel2);
    EXPECT_FALSE(pump->Wheel3);
    EXPECT_FALSE(pump->bPumping);
}

TEST_F(TirePumpTest, PumpLyingWithinReachStartsByItself) {
    ASSERT_NO_FATAL_FAILURE(showPump());
    const Vec3 valve = world("Wheel1/Valwe");
    // Put down next to the valve, no finger on it.
    pump->transform().setPosition(pump->transform().position() + (valve - tip()) +
                                  Vec3{0.5f, 0, 0});
    h().step();
    EXPECT_TRUE(pump->bPumping);
    EXPECT_FALSE(pump->bEnableDrag);
    h().runFor(0.4);                                   // ten physics steps of glide
    EXPECT_NEAR(reach("Wheel1/Valwe"), 0.05f, 0.01f);  // a tenth of the way short
    h().runFor(0.2);
    EXPECT_EQ(pump->Wheel1Inflated, 1);
    EXPECT_EQ(stars(10), 1);
    EXPECT_TRUE(pump->getComponent<engine::Animator>()->getBool("active"));
}

TEST_F(TirePumpTest, LowerNumberedValveWinsWhenTwoAreInReach) {
    ASSERT_NO_FATAL_FAILURE(showPump());
    // A car with its wheels close together: valve 1 and the centre of wheel 2
    // both lie within 0.75 of one point.
    const Vec3 valve = world("Wheel1/Valwe");
    obj("Wheel2")->transform().setPosition(valve + Vec3{1.0f, -0.3f, 0});
    h().step();
    const Vec3 between = valve + Vec3{0.5f, -0.15f, 0};
    ASSERT_LT((between - world("Wheel1/Valwe")).xy().length(), 0.75f);
    ASSERT_LT((between - world("Wheel2")).xy().length(), 0.75f);
    grab(tip());
    moveTo(between, 1);  // one frame: both come into reach together
    lift();
    h().runFor(2);
    EXPECT_GT(pump->Wheel1Inflated, 0);
    EXPECT_EQ(pump->Wheel2Inflated, 0);
    EXPECT_LT(reach("Wheel1/Valwe"), 0.1f);
}

TEST_F(TirePumpTest, PulledOffAfterThreeStepsKeepsTheCountAndGoesOnLater) {
    ASSERT_NO_FATAL_FAILURE(showPump());
    const float before = wheelHeight(1);
    bringTipTo(world("Wheel1/Valwe"));
    ASSERT_TRUE(pump->bPumping);

    // In the first second on the valve a grab does nothing but keep the help away.
    h().runFor(0.5);
    Tutorial::bPause = false;
    const Vec3 held = pump->transform().position();
    grab(world("Tools/TirePump/Body"));
    moveTo(held + Vec3{0, 2, 0}, 10);
    lift();
    EXPECT_TRUE(Tutorial::bPause);
    EXPECT_TRUE(pump->bPumping);
    EXPECT_NEAR((pump->transform().position() - held).length(), 0, 1e-4f);

    ASSERT_TRUE(h().runUntil([&] { return pump->Wheel1Inflated == 3; }, 5));

    // Pulled off right after the third step and carried away: letting go takes
    // 0.5 s, in which the third step still lifts the wheel.
    grab(world("Tools/TirePump/Body"));
    moveTo(pump->transform().position() + Vec3{1, 3, 0}, 10);
    lift();
    h().runFor(3);
    EXPECT_FALSE(pump->bPumping);
    EXPECT_EQ(pump->Wheel1Inflated, 3);
    EXPECT_FLOAT_EQ(wheelHeight(1), pump->wheelOffsetYScale * (3 - 8));
    EXPECT_NE(wheelHeight(1), before);
    EXPECT_FLOAT_EQ(flatScale(1), 13.f / 16);
    EXPECT_FALSE(pump->getComponent<engine::Animator>()->getBool("active"));
    EXPECT_EQ(stars(10), 1);  // the first report; steps 2 and 3 earn nothing
    EXPECT_EQ(pump->LeftToBeCleaned, "Wheel1,Wheel2,");
    EXPECT_FALSE(Tutorial::bPause);

    // Brought back, it goes on from three.
    bringTipTo(world("Wheel1/Valwe"));
    ASSERT_TRUE(h().runUntil([&] { return pump->Wheel1Inflated == 4; }, 2));
    EXPECT_EQ(stars(10), 2);
    ASSERT_TRUE(h().runUntil([&] { return !pump->bPumping; }, 8));
    EXPECT_EQ(pump->Wheel1Inflated, 8);
    EXPECT_EQ(stars(10), 3);
    EXPECT_FLOAT_EQ(wheelHeight(1), 0);
    EXPECT_FLOAT_EQ(flatScale(1), 0.5f);
    EXPECT_EQ(pump->LeftToBeCleaned, "Wheel2,");

    // A full wheel is never pumped again.
    h().runFor(1);
    EXPECT_FALSE(pump->bPumping);
}

// Two wheels: the first report, steps 4 and 8 of each. Three: the first
// report, steps 4 and 8 of wheel 1, step 8 of wheels 2 and 3.
TEST_F(TirePumpTest, EveryTyrePumpedUpEarnsFiveStarsAndTheLastEndsAtFullHeight) {
    for (int carIndex : {0, 8}) {
        SCOPED_TRACE("car " + std::to_string(carIndex));
        ASSERT_NO_FATAL_FAILURE(showPump(carIndex));
        const int wheels = pump->Wheel3 ? 3 : 2;
        ASSERT_EQ(wheels, carIndex == 8 ? 3 : 2);
        for (int k = 1; k <= wheels; ++k) {
            // Wheel 1 is measured at its valve, the others at the wheel's centre.
            const Vec3 mark = world(k == 1 ? "Wheel1/Valwe" : "Wheel" + std::to_string(k));
            grab(world("Tools/TirePump/Body"));
            const Vec3 offset = world("Tools/TirePump/Body") - tip();
            carryTo(mark + Vec3{0.3f, 0.3f, 0} + offset);
            lift();
            ASSERT_TRUE(pump->bPumping) << "wheel " << k;
            if (k < wheels) {
                ASSERT_TRUE(h().runUntil([&] { return !pump->bPumping; }, 10)) << "wheel " << k;
            }
        }
        ASSERT_TRUE(h().runUntil([&] { return stars(10) == 5; }, 10));
        h().step();
        EXPECT_EQ(pump->Wheel1Inflated, 8);
        EXPECT_EQ(pump->Wheel2Inflated, 8);
        EXPECT_EQ(pump->Wheel3Inflated, wheels == 3 ? 8 : 0);
        EXPECT_FALSE(obj("Tools/TirePump"));  // put away by the fifth star
        // The last rise happens as the pump is put away; its bulge keeps step seven.
        EXPECT_FLOAT_EQ(wheelHeight(wheels), 0);
        EXPECT_FLOAT_EQ(flatScale(wheels), 9.f / 16);
        EXPECT_NE(g->AllCompletedToolActions.find("10,"), std::string::npos);
    }
}

}  // namespace
