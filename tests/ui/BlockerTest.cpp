// A full-screen image under a canvas group that blocks raycasts swallows
// every tap, the way scenes block input during transitions ("BlockAll").
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Builds one scene in which a button at the centre of the UI canvas shares its screen area with a
// stretched, invisible image on a second canvas. Each test changes the blocker's image, object or
// groups, taps the button's centre and reads how many clicks arrived. The listener holds the
// scene's address, so a scene has to stay where it was built.
struct BlockerScene {
    Harness h{uitest::options()};
    Handle<CanvasGroup> blockAll;
    Handle<Image> blockImage;
    int clicks = 0;

    // blockerOnTop: the blocker's canvas draws above the button's.
    explicit BlockerScene(bool blockerOnTop = true) {
        h.build([this, blockerOnTop](Engine& e) {
            Canvas& ui = uitest::canvas(e, "UI", 0);
            Image& img = uitest::image(e, "btnPlay", ui.object(), {0, 0}, {300, 150});
            img.object().addComponent<Button>().onClick.addListener([this] { ++clicks; });

            // The button's canvas has order 0, so 10 puts the blocker in front of it and -10
            // behind.
            Canvas& top = uitest::canvas(e, "Blocker", blockerOnTop ? 10 : -10);
            Object& b = e.scene().createObject("BlockAll", &top.object());
            b.addComponent<RectTransform>().stretch();
            blockImage = &b.addComponent<Image>();
            blockImage->color = Color::clear();  // invisible, still hit
            blockAll = &b.addComponent<CanvasGroup>();
        });
        h.step();
    }
};

const Vec2 kButton = uitest::screen({0, 0});

TEST(Blocker, SwallowsTapsWhileItBlocksRaycasts) {
    BlockerScene s;
    s.h.tap(kButton);
    EXPECT_EQ(s.clicks, 0);
    auto hits = s.h.engine().subsystem<EventSystem>()->raycastAll(kButton);
    // Both images are hit, the blocker in front and btnPlay behind it, so the tap was lost to
    // order and not to a missed button.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "BlockAll");

    s.blockAll->blocksRaycasts = false;
    s.h.tap(kButton);
    EXPECT_EQ(s.clicks, 1);

    s.blockAll->blocksRaycasts = true;
    s.h.tap(kButton);
    EXPECT_EQ(s.clicks, 1);
}

TEST(Blocker, LetsTapsThroughWhenItCannotBeHit) {
    struct Case {
        const char* what;
        std::function<void(BlockerScene&)> change;
    };
    const Case cases[] = {
        {"not a raycast target", [](BlockerScene& s) { s.blockImage->raycastTarget = false; }},
        {"hidden", [](BlockerScene& s) { s.blockAll->object().setActive(false); }},
        {"image disabled", [](BlockerScene& s) { s.blockImage->setEnabled(false); }},
        {"parent group does not block",
         [](BlockerScene& s) {
             // This group sits on the Blocker canvas. The blocker's own group still blocks, yet
             // one parent that doesn't is enough to let the tap through.
             s.blockAll->object().parent()->addComponent<CanvasGroup>().blocksRaycasts = false;
         }},
    };
    for (const Case& c : cases) {
        BlockerScene s;
        c.change(s);
        s.h.tap(kButton);
        EXPECT_EQ(s.clicks, 1) << c.what;
    }
}

TEST(Blocker, BehindTheButtonBlocksNothing) {
    BlockerScene s(false);
    s.h.tap(kButton);
    EXPECT_EQ(s.clicks, 1);
}

TEST(Blocker, GroupIgnoringItsParentsBlocksAgain) {
    BlockerScene s;
    s.blockAll->object().parent()->addComponent<CanvasGroup>().blocksRaycasts = false;
    // Cuts the group off from the parent's setting above, so its own blocksRaycasts counts again.
    s.blockAll->ignoreParentGroups = true;
    s.h.tap(kButton);
    EXPECT_EQ(s.clicks, 0);
}

}  // namespace
