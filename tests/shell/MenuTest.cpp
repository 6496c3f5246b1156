// The animated menu panel: it blocks input while it moves and hides itself
// when its close animation ends.
#include "ShellFixture.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/Menu.h"

// Builds one menu panel on a canvas with an input blocker and drives it through opening, closing
// and hiding. Opening and closing switch the blocker on at once, and the end of each animation
// switches it off again, so the tests run half a second wherever an animation has to finish.
// Hiding through ResetObject skips the animation and takes effect without a frame in between.
class MenuFixture : public ShellFixture {
protected:
    engine::Object* panel = nullptr;
    Menu* menu = nullptr;
    void SetUp() override {
        h.build([&](engine::Engine& en) {
            content::addCamera(en, engine::Color::black());
            engine::Object& canvas = content::addWorldCanvas(en, "Canvas", 0);
            panel = &content::shell::addMenuPanel(en, "Panel", canvas, {400, 300});
            // Exists only as a target for DisableObject, which finds its object by name.
            content::uiObject(en, "Other", canvas, {0, 0}, {10, 10});
            content::addBlockAll(en, canvas);
        });
        menu = panel->getComponent<Menu>();
    }
    bool blocked() { return h.component<engine::CanvasGroup>("BlockAll")->blocksRaycasts; }
};

TEST_F(MenuFixture, StretchesOverItsParent) {
    panel->setActive(true);
    h.step();
    EXPECT_EQ(panel->getComponent<engine::RectTransform>()->size(), (engine::Vec2{1920, 1080}));
}

TEST_F(MenuFixture, OpeningAndClosingBlockInputUntilTheAnimationEnds) {
    content::shell::openMenu(*panel);
    // Checked before any frame has run: the blocker must be up as soon as the call returns, or a
    // quick second tap could still get through.
    EXPECT_TRUE(blocked());
    h.step();
    EXPECT_TRUE(blocked());
    h.runFor(0.5);
    EXPECT_FALSE(blocked()) << "MenuOpened when the open animation ended";
    EXPECT_TRUE(panel->activeSelf());

    menu->CloseMenu();
    EXPECT_TRUE(blocked());
    auto* anim = menu->_animtor.get();
    // An open trigger left set could start the open animation again while the panel is closing.
    EXPECT_FALSE(anim->getTrigger("tOpen"));
    h.runFor(0.5);
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(panel->activeSelf()) << "MenuClosed hides the panel";
}

TEST_F(MenuFixture, ATapBesideTheWindowClosesIt) {
    content::shell::openMenu(*panel);
    h.runFor(0.5);
    // The point lies near the corner of the screen, away from the window. The half second before
    // it is needed because input is blocked until the open animation has ended.
    h.tap({60, 60});
    h.runFor(0.5);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MenuFixture, ResetAndDisableObjectHideWithoutAnimation) {
    panel->setActive(true);
    h.step();
    menu->DisableObject("Other");
    EXPECT_FALSE(h.engine().scene().find("Other"));
    menu->DisableObject("NoSuchObject");  // skipped
    menu->ResetObject();
    EXPECT_FALSE(panel->activeSelf());
}
