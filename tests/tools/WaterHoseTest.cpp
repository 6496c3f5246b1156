// The water hose pressed and moved by a finger: the mud patches in four
// wipes each, the water sheet, the nozzle's limits and speed, the put-away.
#include <cmath>

#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/WaterHose.h"
#include "wash/Tutorial.h"

using engine::Object;
using engine::Vec3;

class HoseFixture : public ToolsFixture {
protected:
    WaterHose* hose = nullptr;
    Object* nozzle = nullptr;
    Object* testPos = nullptr;

    void chooseHose(int carIndex) {
        startWash(carIndex, {"03"});
        choose("btnCleanDirt", "CleanDirt");
        nozzle = h.find("Tools2/WaterHose/Nozzle");
        ASSERT_NE(nozzle, nullptr);
        hose = nozzle->getComponent<WaterHose>();
        testPos = hose->testPos.get();
        ASSERT_NE(testPos, nullptr);
        ASSERT_TRUE(hose->IsShown());
    }
    // Where a finger takes the nozzle: the middle of its collider.
    Vec3 grip() { return nozzle->transform().transformPoint({1.3f, 0, 0}); }
    // The nozzle position that puts the jet's hit point on target, given
    // that the nozzle turns by its height.
    Vec3 nozzleFor(Vec3 target) {
        const Vec3 local =
            nozzle->transform().inverseTransformPoint(testPos->transform().position());
        const float s = nozzle->transform().lossyScale().x;
        Vec3 n = target + Vec3{0, 3, 0};
        for (int i = 0; i < 30; ++i) {
            const float a = (90 - 12 * n.y) * 3.14159265f / 180;
            const Vec3 off{s * (local.x * std::cos(a) - local.y * std::sin(a)),
                           s * (local.x * std::sin(a) + local.y * std::cos(a)), 0};
            n = target - off;
            n.z = 0;
        }
        return n;
    }
    // With the nozzle held, moves the finger so the jet heads for target and
    // waits for the nozzle to settle there.
    bool aimAt(Vec3 target) {
        moveTo(nozzleFor(target) - hose->diffPos, 3);
        return h.runUntil([&] { return !hose->bDrag || !NozzleMoves(); }, 6);
    }
    bool NozzleMoves() {
        const Vec3 before = nozzle->transform().position();
        h.step();
        return Vec3::distance(before, nozzle->transform().position()) > 1e-5f;
    }
    int* counter(int k) {
        int* c[] = {&hose->dirt1Status, &hose->dirt2Status, &hose->dirt3Status, &hose->dirt4Status,
                    &hose->dirt5Status};
        return c[k - 1];
    }
    static std::string patch(int k) { return "CAR/Mask/Dirt/Dirt" + std::to_string(k); }
};

class HoseOnCar : public HoseFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HoseOnCar, FivePatchesInFourWipesEachEarnFiveStarsAndPutTheHoseAway) {
    chooseHose(GetParam());
    EXPECT_EQ(hose->LeftToBeCleaned, "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,");
    press(grip());
    ASSERT_TRUE(hose->bDrag);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("patch " + std::to_string(k));
        ASSERT_NE(h.find(patch(k)), nullptr);
        ASSERT_TRUE(aimAt(at(patch(k))));
        const bool gone = h.runUntil([&] { return h.find(patch(k)) == nullptr; }, 3);
        ASSERT_TRUE(gone) << "jet at " << testPos->transform().position().x << ","
                          << testPos->transform().position().y;
        EXPECT_EQ(*counter(k), 4);
        EXPECT_EQ(g->starsCleanDirt, k);
    }
    EXPECT_EQ(hose->LeftToBeCleaned, "");
    EXPECT_FALSE(hose->IsShown()) << "the fifth star puts every tool away";
    release();
}

// A small car, the long limousine and the three-axle lorry: the jet reaches
// every patch from within the hose's limits.
INSTANTIATE_TEST_SUITE_P(Cars, HoseOnCar, ::testing::Values(0, 17, 19));

TEST_F(HoseFixture, HeldStillOverAPatchItWipesEveryThirdOfASecond) {
    chooseHose(0);
    // The nozzle left over the first patch (turned as holding it there turns it).
    const Vec3 over = nozzleFor(at(patch(1)));
    nozzle->transform().setPosition(over);
    nozzle->transform().setEulerAngles({0, 0, 90 - 12 * over.y});
    const int starsBefore = g->starsCleanDirt;
    h.runFor(1.0);
    EXPECT_EQ(*counter(1), 0) << "no wipes without a press";

    press(grip());
    h.runFor(0.25);
    EXPECT_EQ(*counter(1), 0) << "the first test comes 0.3 s after the press";
    h.runFor(0.9);  // 1.15 s: three wipes
    EXPECT_EQ(*counter(1), 3);
    EXPECT_NE(h.find(patch(1)), nullptr);
    h.runFor(0.35);  // 1.5 s: the fourth wipe started at 1.2 s and took 0.2 s
    EXPECT_EQ(h.find(patch(1)), nullptr);
    EXPECT_EQ(g->starsCleanDirt, starsBefore + 1);
    release();
}

TEST_F(HoseFixture, ReleasedTheNozzleStaysAndTheHelpCountsDownAgain) {
    chooseHose(0);
    press(grip());
    EXPECT_TRUE(Tutorial::bPause);
    ASSERT_TRUE(aimAt({1, 1, 0}));
    const Vec3 stopped = nozzle->transform().position();
    moveTo(finger() + Vec3{-2, 0, 0});
    Tutorial::timeWaitToShowHelp = 0.5f;
    release();
    EXPECT_FALSE(Tutorial::bPause);
    EXPECT_EQ(Tutorial::timeWaitToShowHelp, Tutorial::PeriodToShowHelp);
    h.runFor(0.5);
    EXPECT_NEAR(Vec3::distance(nozzle->transform().position(), stopped), 0, 0.2f)
        << "it moves only while pressed";
}

TEST_F(HoseFixture, TheDestinationKeepsToTheHosesReach) {
    chooseHose(0);
    press(grip());
    const Vec3 d = hose->diffPos;
    struct Case {
        Vec3 finger;  // where the finger would put the nozzle (before the offset)
        float x, y;   // the destination
    } moves[] = {
        {{9.3f, 0, 0}, 8, 0},  // right of 8
        {{-6, 1, 0}, -5, 1},   // left of -5
        {{0, 2, 0}, 0, 2},     // inside
    };
    for (const Case& c : moves) {
        moveTo(c.finger - d);
        EXPECT_NEAR(hose->destinationPos.x, c.x, 1e-3);
        EXPECT_NEAR(hose->destinationPos.y, c.y, 1e-3);
    }
    // Let go above y 2: the destination is held at 2.
    moveTo(Vec3{0, 4, 0} - d);
    EXPECT_NEAR(hose->destinationPos.y, 4, 1e-3);
    release();
    EXPECT_NEAR(hose->destinationPos.y, 2, 1e-3);
}

TEST_F(HoseFixture, TheNozzleTurnsByItsHeightWhileHeld) {
    chooseHose(0);
    press(grip());
    ASSERT_TRUE(aimAt({0, 0, 0}));
    const float y = nozzle->transform().position().y;
    EXPECT_NEAR(std::remainder(nozzle->transform().eulerAngles().z - (90 - 12 * y), 360.f), 0,
                0.5f);
    release();
}

TEST_F(HoseFixture, NozzleSpeedByDistanceInTheWash) {
    chooseHose(0);
    press(grip());
    const Vec3 d = hose->diffPos;
    const float dt = h.frameTime();
    struct Case {
        Vec3 offset;  // destination from the nozzle
        float speed;
    } cases[] = {
        {{0.1f, 0, 0}, 0},                  // stop
        {{-2, 0, 0}, 5},                    // lowest speed
        {{-5.2f, 4.2f, 0}, 0.8f * 6.684f},  // proportional
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        const Vec3 from = nozzle->transform().position();
        moveTo(from + c.offset - d);
        EXPECT_NEAR(Vec3::distance(from, nozzle->transform().position()) / dt, c.speed, 0.05f);
        // Back to rest under the finger.
        moveTo(nozzle->transform().position() - d);
        h.runFor(0.1);
    }
    // Far away: the top speed. From the right edge to the upper left.
    moveTo(Vec3{8, -1, 0} - d);
    h.runFor(3);
    const Vec3 from = nozzle->transform().position();
    moveTo(Vec3{-2.5f, 4.6f, 0} - d);
    EXPECT_NEAR(Vec3::distance(from, nozzle->transform().position()) / dt, hose->maxSpeed, 0.05f);
    release();
}

// The water sheet over small and large cars.
class WaterSheet : public HoseFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WaterSheet, GrowsForSeventyTwoTicksThenFadesForGood) {
    const bool large = GetParam() >= 10;  // chosen car number above 10
    chooseHose(GetParam());
    auto* water = hose->Water.get();
    auto* rect = hose->WaterTR.get();
    ASSERT_NE(water, nullptr);
    ASSERT_NE(rect, nullptr);
    press(grip());
    std::vector<float> seen;
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (seen.empty() || seen.back() != hose->washedPercent) {
                seen.push_back(hose->washedPercent);
                const float p = hose->washedPercent, a = 0.8f * p;
                if (p > 0 && p <= 101) {
                    EXPECT_EQ(water->color.a, 1);
                    EXPECT_NEAR(rect->anchoredPosition().y, (large ? 900 : 350) - a, 1e-2);
                    EXPECT_NEAR(rect->sizeDelta().x, large ? 1500 : 600, 1e-3);
                    EXPECT_NEAR(rect->sizeDelta().y, (large ? 700 : 180) + 3.2f * p, 1e-2);
                }
            }
            return hose->washedPercent == 102;
        },
        3));
    // 0 then 72 ticks of 1.4, then the 73rd ends it.
    ASSERT_EQ(seen.size(), 74u);
    for (int i = 0; i <= 72; ++i) EXPECT_NEAR(seen[i], 1.4f * i, 1e-3) << i;
    h.runFor(1.1);
    EXPECT_LE(water->color.a, 0) << "faded while the press goes on";
    release();
    press(grip());
    h.runFor(0.5);
    EXPECT_EQ(hose->washedPercent, 102);
    EXPECT_LE(water->color.a, 0) << "and never comes back";
    release();
}

INSTANTIATE_TEST_SUITE_P(Cars, WaterSheet, ::testing::Values(0, 12));

TEST_F(HoseFixture, AShortPressWetsTheCarAndTheSheetFadesAway) {
    chooseHose(0);
    press(grip());
    h.step(2);
    release();
    EXPECT_GT(hose->washedPercent, 0);
    EXPECT_LE(hose->washedPercent, 2.8f + 1e-3);
    EXPECT_EQ(hose->Water->color.a, 1);
    h.runFor(1.2);
    EXPECT_LE(hose->Water->color.a, 0);
    EXPECT_EQ(hose->dirt1Status + hose->dirt2Status + hose->dirt3Status + hose->dirt4Status +
                  hose->dirt5Status,
              0)
        << "no test ran";
}

TEST_F(HoseFixture, PutAwayItHidesGoesBackToRestAndIgnoresPresses) {
    chooseHose(0);
    press(grip());
    ASSERT_TRUE(aimAt({0, 0, 0}));
    release();
    choose("btnCleanLeaves", "CleanLeaves");
    h.step();
    EXPECT_FALSE(hose->IsShown());
    EXPECT_FALSE(hose->bEnableDrag);
    EXPECT_NEAR(Vec3::distance(nozzle->transform().position(), WaterHose::kRestPosition), 0, 1e-4);
    press(grip());
    EXPECT_FALSE(hose->bDrag);
    release();
    h.runFor(5.2);
    EXPECT_FALSE(active("Tools2/WaterHose")) << "switched off after 5.1 s";
    // Chosen again, it comes back where it rests.
    choose("btnCleanDirt", "CleanDirt");
    h.step();
    EXPECT_TRUE(hose->IsShown());
    EXPECT_TRUE(hose->bEnableDrag);
}

TEST_F(HoseFixture, ChosenAgainSoonAfterAPutAwayItStaysOn) {
    chooseHose(0);
    choose("btnCleanLeaves", "CleanLeaves");
    h.runFor(2);
    choose("btnCleanDirt", "CleanDirt");
    h.runFor(4);  // past the 5.1 s of the first put-away
    EXPECT_TRUE(active("Tools2/WaterHose"));
    EXPECT_TRUE(hose->IsShown());
}
