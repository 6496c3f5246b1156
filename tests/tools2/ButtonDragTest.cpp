// A child who presses a tool's button and drags straight on: the tool comes
// and follows the finger, held where the help hand holds it.
#include "ToolsFixture.h"
#include "platform/Object.h"
#include "tools/WashActions.h"
#include "wash/Tutorial.h"

using engine::Object;
using engine::Vec3;

namespace {

class ButtonDrag : public ToolsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ButtonDrag, ADragFromTheButtonBringsTheToolAndGoesOnDraggingIt) {
    const int a = GetParam();
    wash(a);
    arrive();
    if (a >= 8) showSecondRow();
    Object* button = obj(washActions::buttonName(a));
    ASSERT_NE(button, nullptr);
    grab(button->transform().position());  // down on the button, then past the drag threshold
    Object* tool = g->ChosenTool();
    ASSERT_NE(tool, nullptr) << "the drag brought no tool";
    ASSERT_NE(g->tutorial, nullptr);
    const std::optional<Vec3> grip = g->tutorial->Grip(Tutorial::tutorialState);
    ASSERT_TRUE(grip);
    // Up over the car and along it, the way a child carries a tool.
    for (const Vec3 to : {Vec3{-1, 0.5f, 0}, Vec3{1.5f, 1, 0}}) {
        fingerTo(to, 20);
        hold(0.8);  // the eased tools catch up
        const Vec3 held = tool->transform().position() + *grip;
        EXPECT_LT((held - to).xy().length(), 0.35f)
            << "the tool is not under the finger at " << to.x << ", " << to.y;
    }
    lift();
    EXPECT_EQ(g->ChosenTool(), tool) << "the release took the tool away";
}

// The leaf blower, the hose (pressed, not dragged), the wheel brush and the
// gas pump (eased after the finger).
INSTANTIATE_TEST_SUITE_P(Tools, ButtonDrag, ::testing::Values(1, 3, 5, 11),
                         [](const auto& info) { return "Action" + std::to_string(info.param); });

}  // namespace
