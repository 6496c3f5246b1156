// Stars on a tool button and the press that slides off.
#include "WashFixture.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "wash/ButtonSelectTool.h"

TEST_F(WashFixture, StarsLightByNumberAndSixIsIgnored) {
    arrive();
    auto* b = obj("btnCleanDirt")->getComponent<ButtonSelectTool>();
    b->AddStar(3);
    EXPECT_TRUE(starLit("btnCleanDirt", 3));
    EXPECT_FALSE(starLit("btnCleanDirt", 1));
    EXPECT_FALSE(starLit("btnCleanDirt", 2));
    for (int i = 1; i <= 5; ++i) b->AddStar(i);
    EXPECT_FALSE(obj("btnCleanDirt")->getComponent<engine::Button>()->interactable);
    h.runFor(2);  // the star sound is over
    b->AddStar(6);
    EXPECT_EQ(b->stars, 5);
    EXPECT_FALSE(slot("Star")->isPlaying());
    b->ResetAllStars();
    EXPECT_FALSE(starLit("btnCleanDirt", 3));
    EXPECT_TRUE(obj("btnCleanDirt")->getComponent<engine::Button>()->interactable);
}

// A press that slides off the button is a drag that brings the tool; the
// release far from the button clicks nothing, and the next tap works.
TEST_F(WashFixture, APressThatSlidesOffBringsTheToolAndTheNextTapStillWorks) {
    keepActions({"01"});
    arrive();
    engine::Camera* cam = engine::Camera::main(h.engine());
    engine::Vec2 on = cam->worldToScreen(obj("btnCleanLeaves")->transform().position()).xy();
    h.drag(on, on + engine::Vec2{0, 400}, 8);
    EXPECT_TRUE(active("Tools/LeafBlower"));
    g->DisableAllTools();
    ASSERT_FALSE(active("Tools/LeafBlower"));
    h.tap(on);
    EXPECT_TRUE(active("Tools/LeafBlower"));
}

TEST_F(WashFixture, ADragFromAFinishedActionsButtonBringsNothing) {
    keepActions({"01"});
    arrive();
    obj("btnCleanLeaves")->getComponent<ButtonSelectTool>()->AddStar(5);
    engine::Camera* cam = engine::Camera::main(h.engine());
    engine::Vec2 on = cam->worldToScreen(obj("btnCleanLeaves")->transform().position()).xy();
    h.drag(on, on + engine::Vec2{0, 400}, 8);
    EXPECT_FALSE(active("Tools/LeafBlower"));
}
