// What a child sees of the drive, drawn at 960x540: the car on its wheels in
// front of the ground, the dimmed pause menu with its big play button, the
// win menu's trophy. Set DRIVE_LOOK_DIR to a folder to keep the three
// pictures (run.png, pause.png, win.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/scenes/drive/Tracks.h"
#include "platform/render/Renderer.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

engine::testing::HarnessOptions drawn() {
    engine::testing::HarnessOptions o = drivetest::options();
    o.width = 960;
    o.height = 540;
    o.setup = [](Engine& e) {
        addStandardSubsystems(e, {.renderer = true, .headless = true, .everyFrame = false});
        content::registerScenes(e);
    };
    return o;
}

class DriveLook : public ::testing::Test {
protected:
    drivetest::Drive d{drawn()};
    // Only the frames read are drawn.
    PixelImage frame(const char* keep) {
        d.e().subsystem<Renderer>()->drawNextFrame();
        d.h.step();
        PixelImage img = d.e().subsystem<Renderer>()->capture();
        if (const char* dir = std::getenv("DRIVE_LOOK_DIR"))
            img.savePng(std::filesystem::path(dir) / keep);
        return img;
    }
    Vec2 onScreen(Vec3 world) { return Camera::main(d.e())->worldToScreen(world).xy(); }
    Color at(const PixelImage& img, Vec2 p) { return img.at(int(p.x), int(p.y)); }
};

// The share of pixels within half a world-size box around a world point that pass a test.
float share(const PixelImage& img, const Camera& cam, Vec3 centre, Vec2 half, bool (*test)(Color)) {
    const Vec2 lo = cam.worldToScreen(centre - Vec3{half.x, half.y, 0}).xy();
    const Vec2 hi = cam.worldToScreen(centre + Vec3{half.x, half.y, 0}).xy();
    int n = 0, hits = 0;
    for (int y = int(lo.y); y <= int(hi.y); ++y)
        for (int x = int(lo.x); x <= int(hi.x); ++x, ++n) hits += test(img.at(x, y));
    return n ? float(hits) / float(n) : 0;
}

bool red(Color c) {
    return c.r > 0.8f && c.g < 0.55f && c.b < 0.55f;
}
bool green(Color c) {
    return c.g > 0.55f && c.r < 0.5f && c.b < 0.5f;
}
bool gold(Color c) {
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.45f;
}

TEST_F(DriveLook, TheCarOnItsWheelsThePauseMenuAndTheWinMenu) {
    if (!d.e().subsystem<Renderer>() || !d.e().subsystem<Renderer>()->ok())
        FAIL() << "no offscreen renderer";
    ASSERT_TRUE(d.load(0, 1));
    d.h.runFor(0.5);
    d.press(drivetest::kGas);
    d.h.runFor(1.5);
    const Camera& cam = *Camera::main(d.e());

    PixelImage run = frame("run.png");
    // Car 0 is red: its body is drawn in front of everything behind it.
    const Vec3 body = d.car().transform().position();
    EXPECT_GT(share(run, cam, body, {1.2f, 0.15f}, red), 0.5f) << "the car's side";
    // Under its wheels the ground: grass, then earth, never sky.
    const float ground = content::drive::groundHeight(1, body.x);
    const Color earth = at(run, onScreen({body.x, ground - 1, 0}));
    EXPECT_GT(earth.r, earth.b + 0.2f) << "earth is brown";
    const Color grass = at(run, onScreen({body.x + 3, ground - 0.15f, 0}));
    EXPECT_GT(grass.g, grass.r + 0.1f) << "grass along the top";

    d.release(drivetest::kGas);
    const Color skyBefore = at(run, {100, 380});
    d.tap("HUD/btnPause");
    PixelImage paused = frame("pause.png");
    const Color sky = at(paused, {100, 380});
    EXPECT_LT(sky.b, skyBefore.b - 0.2f) << "the game behind the menu is dimmed";
    EXPECT_GT(share(paused, cam, d.h.find("HUD/PauseMenu/Window/btnResume")->transform().position(),
                    {0.9f, 0.9f}, green),
              0.3f)
        << "the big green play button";
    d.tap("HUD/PauseMenu/Window/btnResume");

    d.shift({float(content::drive::kTrack1Length) + 8 - d.car().transform().position().x, 0});
    d.press(drivetest::kGas);
    ASSERT_TRUE(d.h.runUntil([&] { return d.run().finished(); }, 3));
    d.h.runFor(3.5);
    PixelImage win = frame("win.png");
    EXPECT_GT(share(win, cam, d.h.find("HUD/YouWin/Window/Trophy")->transform().position(),
                    {0.8f, 0.8f}, gold),
              0.3f)
        << "the golden cup";
}

}  // namespace
