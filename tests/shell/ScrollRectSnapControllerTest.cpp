// The snapping list on its own: layout and snap points, the fling
// threshold, the arrows' state and their 0.4 s guard.
#include <cmath>

#include "ShellFixture.h"
#include "content/scenes/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "wash/ScrollRectSnapController.h"

// Each test starts from the scene SetUp builds: a 300 x 300 view holding a content object with
// five elements, plus two arrow buttons on the same canvas. Tests then move the content, set the
// scroll velocity or call the controller's press methods directly, and use settle to wait for rest
// before they read the page, position, scales and arrow colours. The pages list collects what
// onPageChanged reports, in order.
class SnapFixture : public ShellFixture {
protected:
    static constexpr int kElements = 5;
    ScrollRectSnapController* snap = nullptr;
    engine::ScrollView* scroll = nullptr;
    engine::Object* back = nullptr;
    engine::Object* forward = nullptr;
    std::vector<int> pages;

    void SetUp() override {
        h.build([&](engine::Engine& en) {
            content::addCamera(en, engine::Color::black());
            engine::Object& canvas = content::addWorldCanvas(en, "Canvas", 0);
            // Deliberately not the size of a cell: the layout test expects 200 x 150 here, which
            // can then only have come from the controller.
            engine::Object& view = content::uiObject(en, "View", canvas, {0, 0}, {300, 300});
            content::addImage(view, "", engine::Color::clear());
            scroll = &view.addComponent<engine::ScrollView>();
            engine::Object& content = content::uiObject(en, "Content", view, {0, 0}, {100, 100});
            // Zeroed so that the 200 x 150 cells found later are the controller's work and not a
            // default of the grid.
            content.addComponent<engine::GridLayout>().cellSize = {0, 0};
            scroll->content = content.getComponent<engine::RectTransform>();
            for (int i = 0; i < kElements; ++i)
                content::uiObject(en, "E" + std::to_string(i), content, {0, 0}, {10, 10});
            auto arrow = [&](const char* name, float x) {
                engine::Object& o = content::uiObject(en, name, canvas, {x, -300}, {100, 100});
                content::addImage(o, "");
                o.addComponent<engine::Button>();
                return &o;
            };
            back = arrow("Back", -400);
            forward = arrow("Forward", 400);
            snap = &content.addComponent<ScrollRectSnapController>();
            // These values are set after the component has been added, so the controller has to
            // read them later than its own creation.
            snap->cellSizeX = 200;
            snap->cellSizeY = 150;
            snap->spacing = 40;
            snap->focusedElementScale = 1;
            snap->unfocusedElementsScale = 0.5f;
            snap->lerpingSpeed = 0.3f;
            snap->backwardButton = back;
            snap->forwardButton = forward;
            snap->onPageChanged.addListener([this](int p) { pages.push_back(p); });
        });
    }
    // The content starts off to one side and is pulled into its bounds first.
    void arrive() {
        h.runFor(1.5);
        settle();
    }
    float contentX() { return snap->transform().localPosition().x; }
    float scaleOf(int i) { return snap->listOfCharacters[i]->transform().localScale().x; }
    engine::Color colourOf(engine::Object* o) { return o->getComponent<engine::Image>()->color; }
    bool interactable(engine::Object* o) { return o->getComponent<engine::Button>()->interactable; }
    // Until the content rests and no arrow press is being served (a snap
    // starts a frame or two after the finger lets go).
    void settle() {
        // Without these steps the condition below could already hold before a snap has begun, and
        // settle would return too early.
        h.step(3);
        // A fatal assertion in a helper leaves only the helper: after a timeout of 5 s the test is
        // marked failed but still runs on.
        ASSERT_TRUE(h.runUntil(
            [&] {
                return !snap->isLerping() && scroll->velocity.x == 0 &&
                       !snap->isButtonPressServed();
            },
            5));
        h.step();
    }
};

TEST_F(SnapFixture, LaysTheElementsOutInOneRowWithASnapPointEach) {
    // Four gaps of 40 make 160 and five cells of 200 make 1000. The first snap point is then 580 -
    // 100 = 480, and the others follow one cell plus one gap apart: 240, 0, -240 and -480, so the
    // middle element rests at zero.
    const float width = 40 * (kElements - 1) + 200 * kElements;  // 1160
    ASSERT_EQ(snap->snapPositions.size(), size_t(kElements));
    EXPECT_FLOAT_EQ(snap->snapPositions[0], width * 0.5f - 100);
    for (int k = 1; k < kElements; ++k)
        EXPECT_FLOAT_EQ(snap->snapPositions[k], snap->snapPositions[k - 1] - 240);
    EXPECT_EQ(snap->object().parent()->getComponent<engine::RectTransform>()->size(),
              (engine::Vec2{200, 150}))
        << "the view shows one element";
    EXPECT_FALSE(scroll->vertical);
    auto* grid = snap->getComponent<engine::GridLayout>();
    EXPECT_EQ(grid->cellSize, (engine::Vec2{200, 150}));
    EXPECT_EQ(grid->spacing, (engine::Vec2{40, 0}));
    EXPECT_EQ(grid->constraint, engine::GridConstraint::FixedRowCount);
    // Read without waiting for the list to arrive: the first element has to be at full scale from
    // the layout on, and the others at the unfocused 0.5.
    EXPECT_EQ(scaleOf(0), 1.f);
    for (int k = 1; k < kElements; ++k) EXPECT_EQ(scaleOf(k), 0.5f);
}

TEST_F(SnapFixture, ComesToRestOnTheFirstElementWithTheBackArrowOff) {
    arrive();
    EXPECT_FLOAT_EQ(contentX(), snap->snapPositions[0]);
    EXPECT_EQ(snap->currentCharacter, 0);
    EXPECT_EQ(pages.front(), 0);
    EXPECT_FLOAT_EQ(colourOf(back).a, 0.3f);
    EXPECT_FALSE(interactable(back));
    EXPECT_FLOAT_EQ(colourOf(forward).a, 1.f);
    EXPECT_TRUE(interactable(forward));
    // Calling the method goes past the button, whose interactable flag would stop a tap, so this
    // tests the controller's own lower limit.
    snap->BackwardButtonPressed();
    EXPECT_EQ(snap->currentCharacter, 0) << "nothing before the first";
}

TEST_F(SnapFixture, AFlingIsNotSnappedUntilItSlowsBelowAHundred) {
    arrive();
    // At 240 + 30 = 270 the content is off every snap point, so resting exactly on one later shows
    // that a snap took place.
    snap->transform().setLocalPosition({snap->snapPositions[1] + 30, 0, 0});
    scroll->velocity = {-900, 0};
    int fastFrames = 0;
    // The speed is tested before the step and the snap after it, so the frame in which the speed
    // first drops under 100 is covered too: even there no snap may be running yet.
    while (std::abs(scroll->velocity.x) >= 100) {
        h.step();
        EXPECT_FALSE(snap->isLerping()) << "at " << scroll->velocity.x;
        // Ends the test after 600 frames, as a velocity that never decays would otherwise keep the
        // loop going for good.
        if (++fastFrames > 600) FAIL() << "the fling never slowed";
    }
    // Guards against an empty pass: if the velocity were dropped at once, the loop would have
    // checked next to nothing.
    EXPECT_GT(fastFrames, 5);
    h.step(2);
    // Either state is right here: the snap is under way, or it is over already and has left the
    // list at rest.
    EXPECT_TRUE(snap->isLerping() || scroll->velocity.x == 0);
    settle();
    bool onASnap = false;
    // Compared exactly and not within a tolerance: a snap has to finish on the stored value
    // itself, not just close to it.
    for (float p : snap->snapPositions) onASnap = onASnap || contentX() == p;
    EXPECT_TRUE(onASnap) << contentX();
    EXPECT_EQ(snap->snapPositions[snap->currentCharacter], contentX());
}

TEST_F(SnapFixture, AnArrowPressWithinFourTenthsOfASecondIsIgnored) {
    arrive();
    snap->ForwardButtonPressed();
    EXPECT_EQ(snap->currentCharacter, 1);
    h.runFor(0.2);
    snap->ForwardButtonPressed();  // too soon
    settle();
    // Still 1 after the list has come to rest, so the early press was dropped and not kept for
    // later.
    EXPECT_EQ(snap->currentCharacter, 1);
    EXPECT_FLOAT_EQ(contentX(), snap->snapPositions[1]);
    EXPECT_FLOAT_EQ(colourOf(back).a, 1.f) << "past the first, the back arrow wakes";
    snap->ForwardButtonPressed();  // the guard is over
    settle();
    EXPECT_EQ(snap->currentCharacter, 2);
}

TEST_F(SnapFixture, TheForwardArrowSleepsAtTheLastElement) {
    arrive();
    for (int k = 1; k < kElements; ++k) {
        snap->ForwardButtonPressed();
        // Just longer than the 0.4 s guard, so each of the four presses counts and the page goes
        // from 0 to 4. The loop does not wait for the list to rest between presses.
        h.runFor(0.45);
    }
    settle();
    EXPECT_EQ(snap->currentCharacter, kElements - 1);
    EXPECT_FALSE(interactable(forward));
    EXPECT_TRUE(interactable(back));
    snap->ForwardButtonPressed();
    EXPECT_EQ(snap->currentCharacter, kElements - 1);
}

TEST_F(SnapFixture, TheCentredElementGrowsAsItNearsTheMiddle) {
    arrive();
    // Halfway between elements 0 and 1, held by a finger so nothing snaps.
    h.pointerDown({100, 100});
    h.step();
    // Neighbouring snap points are 240 apart, so 120 off the first is the exact middle: 480 - 120
    // = 360, with the next one at 240.
    snap->transform().setLocalPosition({snap->snapPositions[0] - 120, 0, 0});
    h.step();
    const float mid = 0.5f * (1 + 0.5f);
    // At equal distance either element may count as the current one, so the index is taken from
    // the controller. Its scale should be halfway between 1 and 0.5, which is 0.75.
    EXPECT_NEAR(scaleOf(snap->currentCharacter), mid, 0.02f);
    // 30 of 240 is an eighth of the way. A straight blend gives about 0.94 for element 0 and 0.56
    // for element 1, well inside the limits of 0.85 and 0.7.
    snap->transform().setLocalPosition({snap->snapPositions[0] - 30, 0, 0});
    h.step();
    EXPECT_EQ(snap->currentCharacter, 0);
    EXPECT_GT(scaleOf(0), 0.85f);
    EXPECT_LT(scaleOf(1), 0.7f);
    // Only the release lets the list snap, and from 30 off it has to return to the first element.
    h.pointerUp({100, 100});
    settle();
    EXPECT_FLOAT_EQ(contentX(), snap->snapPositions[0]);
    EXPECT_EQ(scaleOf(1), 0.5f);
}
