// The gas pump, eased after a finger to the car's tank: the nozzle goes in,
// a unit of fuel a second, pulled out and put back it counts on.
#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundManager.h"
#include "tools/GasPump.h"
#include "wash/Tutorial.h"

using engine::Vec2;
using engine::Vec3;

namespace {

class GasPumpTest : public ToolsFixture {
protected:
    GasPump* pump = nullptr;

    void showPump() {
        wash(11);
        arrive();
        showSecondRow();
        choose(11);
        pump = tool<GasPump>("GasPump");
        ASSERT_NE(pump, nullptr);
        h().step();
    }
    Vec3 tip() { return world("GasPump/NozzleMask/NozzleTip"); }
    Vec3 tank() { return world("FuelTank"); }
    // Where the pump's pivot must go for the nozzle's tip to be on the tank.
    Vec3 pumpAtTank() { return tank() - (tip() - pump->transform().position()); }
    Vec2 anchored(const std::string& path) {
        return obj(path)->getComponent<engine::RectTransform>()->anchoredPosition();
    }
    bool fuelSounds() { return SoundManager::Instance()->slot("Fuel")->isPlaying(); }
    // Grabs the pump and leads it with the finger until the nozzle goes in.
    void leadToTank() {
        grab(world("GasPump/Body"));
        fingerTo(pumpAtTank() + Vec3{0.2f, 0.2f, 0}, 10);
        ASSERT_TRUE(h().runUntil([&] { return pump->bTanking; }, 4));
        lift();
    }
    int logged(const std::string& line) {
        int n = 0;
        for (const auto& l : h().log().captured()) n += l.text == line;
        return n;
    }
};

TEST_F(GasPumpTest, NozzleGoesInFillsAndCountsOnAfterAPullOut) {
    ASSERT_NO_FATAL_FAILURE(showPump());
    ASSERT_TRUE(obj("FuelTank"));
    ASSERT_GT((tip() - tank()).xy().length(), GasPump::kTankReach);
    leadToTank();
    EXPECT_EQ(logged("Insert"), 1);
    EXPECT_FALSE(pump->bEnableDrag);

    // A grab while the nozzle goes in does nothing.
    const Vec3 before = pump->transform().position();
    grab(world("GasPump/Body"));
    fingerTo(before + Vec3{2, 2, 0}, 5);
    lift();
    EXPECT_EQ(logged("Remove"), 0);
    EXPECT_FALSE(pump->bDrag);

    ASSERT_TRUE(h().runUntil([&] { return fuelSounds(); }, 2));
    // Slid in: the mask keeps the tank's rim while the nozzle goes 40 units into it.
    EXPECT_EQ(anchored("GasPump/NozzleMask/Nozzle"), (Vec2{-40, 0}));
    EXPECT_EQ(anchored("GasPump/NozzleMask"), (Vec2{48, 0}));
    EXPECT_LT((tip() - tank()).xy().length(), GasPump::kTankReach);
    EXPECT_EQ(pump->fuel, 0);

    // Pulled out after two and a half seconds: two units, two stars.
    h().runFor(2.5);
    EXPECT_EQ(pump->fuel, 2);
    EXPECT_EQ(stars(11), 2);
    grab(world("GasPump/Body"));
    EXPECT_EQ(logged("Remove"), 1);
    EXPECT_FALSE(fuelSounds());
    // The finger leads it away while the nozzle comes out.
    fingerTo(pumpAtTank() + Vec3{2.5f, 2, 0}, 10);
    ASSERT_TRUE(h().runUntil([&] { return logged("RemoveEnd") == 1; }, 1));
    EXPECT_EQ(anchored("GasPump/NozzleMask/Nozzle"), (Vec2{8, 0}));
    EXPECT_EQ(anchored("GasPump/NozzleMask"), (Vec2{0, 0}));
    h().runFor(1.5);
    lift();
    h().runFor(2);
    EXPECT_GT((tip() - tank()).xy().length(), 2);
    EXPECT_EQ(pump->fuel, 2);
    EXPECT_EQ(stars(11), 2);
    EXPECT_FALSE(pump->bTanking);
    EXPECT_FALSE(Tutorial::bPause);

    // Put back, it goes on from two; the fifth unit puts the pump away.
    leadToTank();
    EXPECT_EQ(logged("Insert"), 2);
    ASSERT_TRUE(h().runUntil([&] { return stars(11) == 5; }, 6));
    h().step();
    EXPECT_EQ(pump->fuel, 5);
    EXPECT_FALSE(obj("GasPump"));
    EXPECT_FALSE(obj("FuelTank"));
    EXPECT_FALSE(pump->bTanking);
    EXPECT_TRUE(pump->bEnableDrag);
    EXPECT_EQ(pump->Nozzle->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(pump->NozzleMask->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(GasPumpTest, PumpLeftWithinReachOfTheTankGoesInWithoutADrag) {
    ASSERT_NO_FATAL_FAILURE(showPump());
    pump->transform().setPosition(pumpAtTank() + Vec3{0.2f, 0, 0});
    h().step();
    EXPECT_TRUE(pump->bTanking);
    ASSERT_TRUE(h().runUntil([&] { return pump->fuel == 1; }, 3));
    EXPECT_EQ(stars(11), 1);
}

}  // namespace
