// Each tool drawn at work over the car: where the tool is, the frame shows
// something other than the bay without it. With TOOLS_SCREENSHOT_DIR set the
// frames are kept as PNG files to look at.
#include <vector>

#include "ToolsFixture.h"
#include "platform/render/Renderer.h"
#include "tools/GasPump.h"
#include "tools/Shears.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

class ToolPicturesTest : public ToolsFixture {
protected:
    ToolPicturesTest() { drawing = true; }

    engine::PixelImage frame() {
        renderer()->drawFrame();
        return renderer()->capture();
    }
    // Share of pixels in a box around a screen point that changed between two frames.
    static float changed(const engine::PixelImage& a, const engine::PixelImage& b, Vec2 at,
                         int half = 20) {
        int n = 0, diff = 0;
        for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
                const Color p = a.at(x, y), q = b.at(x, y);
                ++n;
                diff += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
            }
        return n ? float(diff) / float(n) : 0;
    }
};

struct Scene {
    int action;
    const char* tool;  // the picture that must show
    const char* name;
};

// Three washes: the first bay's two, wax and polish, tyres and fuel.
const std::vector<std::vector<Scene>> kWashes = {
    {{1, "Tools/LeafBlower/Picture", "leaf_blower"}, {2, "Tools/Shears/Picture", "shears"}},
    {{8, "Tools/CleaningCloth/Picture", "wax_cloth"}, {9, "Tools/Polisher/Picture", "polisher"}},
    {{10, "Tools/TirePump/Body", "tire_pump"}, {11, "GasPump/Body", "gas_pump"}}};

TEST_F(ToolPicturesTest, EveryToolShowsOverTheCarWhileItWorks) {
    for (const auto& scenes : kWashes) {
        ASSERT_NO_FATAL_FAILURE(wash({scenes[0].action, scenes[1].action}));
        ASSERT_NE(renderer(), nullptr);
        ASSERT_TRUE(renderer()->ok()) << "the headless renderer starts";
        arrive();
        if (scenes[0].action >= 8) showSecondRow();
        for (const Scene& s : scenes) {
            SCOPED_TRACE(s.name);
            const engine::PixelImage before = frame();
            choose(s.action);
            h().runFor(0.3);
            if (std::getenv("TOOLS_SCREENSHOT_DIR")) {  // where the tool comes in
                frame();
                screenshot("tool_" + std::string(s.name) + "_shown");
            }
            const Vec3 at = world(s.tool);
            const Vec3 car = world("CAR/Body");
            // Carried halfway to the car's middle and left working there.
            grab(at);
            if (s.action == 2 || s.action == 11)
                fingerTo(Vec3::lerp(at, car, 0.5f), 10);
            else
                moveTo(Vec3::lerp(at, car, 0.5f), 10);
            h().runFor(1.0);
            const engine::PixelImage working = frame();
            screenshot("tool_" + std::string(s.name));
            EXPECT_GT(changed(before, working, screen(world(s.tool)), 12), 0.3f);
            lift();
        }
    }
}

}  // namespace
