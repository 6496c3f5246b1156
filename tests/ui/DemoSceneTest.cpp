// The demo scene end to end: its button counts taps on the label.
#include <gtest/gtest.h>

#include "examples/DemoScene.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Builds the example scene at a wide and a narrower frame size, finds the wash button by its path
// and taps where its corners say it is. The label must count those taps and no others.
TEST(DemoScene, TheButtonCountsWashes) {
    for (Vec2 frame : {Vec2{1920, 1080}, Vec2{1280, 960}}) {
        Harness h(uitest::options(false, int(frame.x), int(frame.y)));
        h.build(examples::buildDemoScene, "Demo");
        h.step();
        Quad q = h.find("Canvas/btnWash")->getComponent<RectTransform>()->worldCorners();
        Vec2 centre = (q[0].xy() + q[2].xy()) * 0.5f;
        EXPECT_NEAR(centre.x, frame.x / 2, 0.5f);
        h.tap(centre);
        h.tap(centre);
        EXPECT_EQ(h.find("Canvas/Counter")->getComponent<Text>()->text, "Washes: 2");
        // Five pixels below the top edge, away from the button, so the count stays at 2.
        h.tap({frame.x / 2, frame.y - 5});
        EXPECT_EQ(h.find("Canvas/Counter")->getComponent<Text>()->text, "Washes: 2");
    }
}

}  // namespace
