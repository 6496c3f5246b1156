// Pictures of the first tools at work, drawn headless and saved under
// <build>/screenshots: the hose's water, the sponge's bubbles, the wheel
// brush's mud spray and the rotating brush. Each checks that what it shows
// changed the picture where it should.
#include "ToolsFixture.h"

#include "platform/Object.h"
#include "tools/Sponge.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"
#include "wash/Tutorial.h"

using engine::Vec3;

class ToolsLook : public ToolsFixture {
protected:
    // Without the renderer shot() fails the test and returns an empty image.
    ToolsLook() : ToolsFixture(true) {}
};

TEST_F(ToolsLook, TheHoseSpraysAWaterSheetOverTheCar) {
    startWash(0, {"03"});
    choose("btnCleanDirt", "CleanDirt");
    h.runFor(0.5);
    const auto dry = shot("hose_rest");
    auto* nozzle = h.find("Tools2/WaterHose/Nozzle");
    auto* hose = nozzle->getComponent<WaterHose>();
    press(nozzle->transform().transformPoint({1.3f, 0, 0}));
    // The tool heads for the finger plus diffPos, so subtracting it sends the nozzle itself to
    // (-0.5, 2.6). diffPos is read after the press, once the grip is settled.
    moveTo(Vec3{-0.5f, 2.6f, 0} - hose->diffPos, 20);
    h.runFor(0.8);
    const auto wet = shot("hose_spray");
    // The sheet runs down over the body: the car's middle looks different.
    EXPECT_GT(changedPixels(dry, wet, {-2, -1, 0}, {2, 0.5f, 0}), 500);
    release();
}

TEST_F(ToolsLook, TheGunSpraysAStain) {
    startWash(0, {"04"});
    choose("btnCleanStains", "CleanStains");
    h.runFor(0.5);
    auto* gunObject = h.find("Tools2/Compressor/WaterGun");
    auto* gun = gunObject->getComponent<WaterGun>();
    const auto before = shot("gun_rest");
    press(gunObject->transform().transformPoint({1.7f, -0.35f, 0}));
    // Offset from the gun's origin to where its jet lands. Taking it off the stain's position as
    // well puts the jet, not the gun, on the stain.
    const Vec3 jet = gun->splash2->transform().position() - gunObject->transform().position();
    moveTo(at("CAR/Mask/Stains/stain1") - jet - gun->diffPos, 20);
    h.runFor(0.7);
    const auto spraying = shot("gun_spray");
    // Read after the shot, so the rectangle, 1.3 wide to the left and 0.6 high, sits where the gun
    // was drawn.
    const Vec3 tip = gunObject->transform().position();
    EXPECT_GT(changedPixels(before, spraying, tip + Vec3{-1.3f, -0.3f, 0}, tip + Vec3{0, 0.3f, 0}),
              50)
        << "the jet leaves the lance";
    release();
}

TEST_F(ToolsLook, TheSpongeLeavesBubblesAndTheBrushSweepsThem) {
    startWash(0, {"06"});
    const auto clean = shot("bubbles_before");  // no tool out yet
    choose("btnBubbles", "Bubbles");
    auto* sponge = h.find("Tools/Sponge")->getComponent<Sponge>();
    press(at("Tools/Sponge"));
    moveTo(at("Tools/Sponge") + Vec3{0, 0.15f, 0});
    int n = 0;
    for (auto& a : g->bubblesHolder->children()) {
        // Twelve bubbles are visited at most; the thirteenth ends the loop before the sponge moves
        // to it.
        if (++n > 12) break;  // most of the car, leaving the sponge on it
        moveTo(a->transform().position() - sponge->diffPos, 3);
        h.runFor(0.1);
    }
    h.runFor(0.3);
    const auto soapy = shot("bubbles_sponge");
    EXPECT_GT(changedPixels(clean, soapy, {-3, -1, 0}, {3, 1.5f, 0}), 2000);
    release();

    choose("btnRotatingBrush", "ClearBubbles");
    // Waits for the middle of the sweep, when the drum should be at posX; a shot taken earlier
    // could miss it.
    ASSERT_TRUE(h.runUntil([&] { return g->timeClening > 5; }, 10));
    const auto sweeping = shot("brush_sweep");
    const float x = g->posX;
    EXPECT_GT(changedPixels(soapy, sweeping, {x - 0.8f, -1.5f, 0}, {x + 0.8f, 2, 0}), 1500)
        << "the drum stands at its cleaning point";
    // An empty tutorial state marks the end of the sweep, so the last picture is not taken with
    // the drum still over the car.
    ASSERT_TRUE(h.runUntil([&] { return Tutorial::tutorialState.empty(); }, 15));
    const auto swept = shot("brush_done");
    // Measured against the clean car, not the soapy one: if soap changed 2400 pixels, fewer than
    // 600 may still differ. The margin leaves room for small changes that are not bubbles.
    EXPECT_LT(changedPixels(clean, swept, {-3, -1, 0}, {3, 1.5f, 0}),
              changedPixels(clean, soapy, {-3, -1, 0}, {3, 1.5f, 0}) / 4)
        << "the bubbles are gone again";
}

TEST_F(ToolsLook, TheWheelBrushSpraysMud) {
    startWash(0, {"05"});
    choose("btnWheelBrush", "WheelBrush");
    const auto before = shot("wheel_before");
    press(at("Tools/WheelBrush"));
    const Vec3 wheel = at("Wheel1");
    moveTo(wheel, 8);
    // The condition never holds, so the rubbing lasts the full 2.5 s and the false result means
    // nothing here.
    scrub(wheel, 2.5, [] { return false; });
    const auto scrubbing = shot("wheel_scrub");
    EXPECT_GT(changedPixels(before, scrubbing, wheel - Vec3{1, 1, 0}, wheel + Vec3{1, 1, 0}), 800);
    release();
}
