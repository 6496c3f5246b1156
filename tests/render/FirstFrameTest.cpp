// A windowed start opens its window once the first scene is built, so that
// the scene's pictures decode meanwhile: its first frame must be the very
// picture of a start whose window opened first, on either renderer.
#include <gtest/gtest.h>

#include <set>

#include "content/scenes/Scenes.h"
#include "platform/Engine.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"

using namespace engine;

namespace {

PixelImage firstFrame(bool windowLater, bool software) {
    engine::testing::HarnessOptions o;
    o.width = 480;
    o.height = 270;
    Renderer* renderer = nullptr;
    o.setup = [&](Engine& e) {
        addStandardSubsystems(e, {.renderer = false});
        renderer = &e.addSubsystem(
            std::make_unique<Renderer>(e, RendererConfig{.headless = true,
                                                         .forceSoftware = software,
                                                         .everyFrame = false,
                                                         .openWindowLater = windowLater}));
        content::registerScenes(e);
    };
    engine::testing::Harness h(o);
    EXPECT_TRUE(h.load(content::firstScene()));
    if (windowLater) {
        EXPECT_TRUE(renderer->openWindow());
    }
    renderer->drawNextFrame();
    h.step();
    return renderer->capture();
}

TEST(FirstFrame, AWindowOpenedAfterTheFirstSceneShowsTheSamePictures) {
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software renderer" : "OpenGL");
        const PixelImage reference = firstFrame(false, software);
        const PixelImage later = firstFrame(true, software);
        ASSERT_FALSE(reference.empty());
        ASSERT_FALSE(later.empty());
        // The first screen's pictures, not a cleared frame: sky, hills, the notice.
        std::set<uint32_t> colours;
        for (int y = 0; y < later.height; y += 5)
            for (int x = 0; x < later.width; x += 5) {
                const Color c = later.at(x, y);
                colours.insert(uint32_t(c.r * 15) << 8 | uint32_t(c.g * 15) << 4 |
                               uint32_t(c.b * 15));
            }
        EXPECT_GT(colours.size(), 40u);
        EXPECT_TRUE(later.rgba == reference.rgba) << "the first frames differ";
    }
}

}  // namespace
