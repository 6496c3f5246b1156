// The curtain on screens of other sizes than the 1920x1080 it was drawn for:
// open, it leaves the whole frame to the scene; closed, it covers it all.
// Drawn headless with long frames, so only a few frames are drawn.
#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "platform/Object.h"
#include "platform/StandardSubsystems.h"
#include "platform/anim/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"
#include "platform/ui/RectTransform.h"
#include "wash/SelectCar.h"

namespace {

struct Screen {
    const char* scene;
    int w, h;
};

class CurtainSizes : public ::testing::TestWithParam<Screen> {
protected:
    static engine::testing::HarnessOptions options(Screen s) {
        engine::testing::HarnessOptions o;
        o.width = s.w;
        o.height = s.h;
        o.frameTime = 0.25f;  // a handful of frames to the open curtain
        o.setup = [](engine::Engine& e) {
            engine::addStandardSubsystems(e, {.renderer = true});
            content::registerScenes(e);
        };
        return o;
    }
    engine::testing::Harness h{options(GetParam())};
    engine::Renderer* renderer() { return h.engine().subsystem<engine::Renderer>(); }

    // The part of the frame (pixels) that a half covers.
    engine::Rect covered(const char* half) {
        engine::Object* o = h.find(std::string("LevelTransition/") + half);
        EXPECT_NE(o, nullptr) << half;
        if (!o) return {};
        const engine::Quad q = o->getComponent<engine::RectTransform>()->worldCorners();
        const float x0 = std::max(0.f, q[0].x), x1 = std::min(float(GetParam().w), q[2].x);
        const float y0 = std::max(0.f, q[0].y), y1 = std::min(float(GetParam().h), q[2].y);
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

TEST_P(CurtainSizes, OpenItCoversNothingOfTheSceneAndClosedItCoversAll) {
    ASSERT_TRUE(renderer() && renderer()->ok()) << "the headless renderer starts";
    const Screen size = GetParam();
    SelectCar::ActiveItemNo = 1;
    ASSERT_TRUE(h.load(size.scene));
    h.runFor(1.5);
    for (const char* half : {"CurtainLeft", "CurtainRight"})
        EXPECT_EQ(covered(half).w, 0) << half << " shows over the scene";

    // Every pixel the same as with no curtain at all.
    const engine::PixelImage shown = renderer()->capture();
    engine::Object* curtain = h.find("LevelTransition");
    ASSERT_NE(curtain, nullptr);
    curtain->setActive(false);
    renderer()->drawFrame();
    const engine::PixelImage bare = renderer()->capture();
    curtain->setActive(true);
    ASSERT_EQ(shown.width, size.w);
    ASSERT_EQ(bare.height, size.h);
    EXPECT_TRUE(shown.rgba == bare.rgba) << "the open curtain is drawn over the scene";

    curtain->getComponent<engine::Animator>()->setTrigger("tClose");
    h.runFor(1.5);
    const engine::Rect left = covered("CurtainLeft"), right = covered("CurtainRight");
    EXPECT_EQ(left.x, 0);
    EXPECT_GE(left.w + right.w, float(size.w) - 1) << "closed, the halves meet";
    EXPECT_GE(right.x + right.w, float(size.w));
    EXPECT_EQ(left.h, float(size.h));
    EXPECT_EQ(right.h, float(size.h));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CurtainSizes,
    ::testing::Values(Screen{"Gameplay", 1280, 720}, Screen{"Gameplay", 2560, 1440},
                      Screen{"Gameplay", 3840, 2160}, Screen{"SelectCar", 1280, 720},
                      Screen{"SelectCar", 2560, 1440}, Screen{"SelectCar", 3840, 2160}),
    [](const auto& info) {
        return std::string(info.param.scene) + "_" + std::to_string(info.param.w) + "x" +
               std::to_string(info.param.h);
    });

}  // namespace
