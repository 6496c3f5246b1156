// Soap bubbles rubbed on with the sponge and swept off by the rotating
// brush, counted by the wash controller, driven by a finger.
#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider.h"
#include "platform/ui/Image.h"
#include "tools/Sponge.h"
#include "wash/Tutorial.h"

using engine::Object;
using engine::Vec3;

// Plays the bubble part of a wash by finger and checks count, stars, button lights and completed
// actions. chooseSponge starts the wash and collects the anchors, takeSponge begins the drag, and
// rubbing over anchors then raises bubblesCount, from which the bubble stars follow. The brush is
// chosen after the sponge is released; it runs on its own clock and brings the count back to zero.
// The steps must come in that order, since the later helpers use the anchors and the sponge's drag
// offset.
class BubblesFixture : public ToolsFixture {
protected:
    Sponge* sponge = nullptr;
    std::vector<Object*> anchors;

    // Starts a new wash, so a test that wants to keep its progress must choose the button itself
    // instead of calling this again. The anchors are borrowed from bubblesHolder, in child order.
    void chooseSponge() {
        startWash(0, {"06"});
        choose("btnBubbles", "Bubbles");
        ASSERT_TRUE(active("Tools/Sponge"));
        sponge = h.find("Tools/Sponge")->getComponent<Sponge>();
        anchors.clear();
        for (auto& a : g->bubblesHolder->children()) anchors.push_back(a.get());
        ASSERT_EQ(anchors.size(), 20u);
    }
    // Anchors shrunk so the sponge touches one at a time (they overlap at
    // their full size).
    void oneAtATime() {
        for (Object* a : anchors) a->getComponent<engine::CircleCollider>()->setRadius(8);
    }
    // The small upward move turns the press into a drag and so sets diffPos, which the later moves
    // subtract. Needs chooseSponge first.
    void takeSponge() {
        press(at("Tools/Sponge"));
        moveTo(at("Tools/Sponge") + Vec3{0, 0.15f, 0});
        ASSERT_TRUE(sponge->bDrag);
    }
    // Carries the sponge onto an anchor in one move and waits for one count.
    bool rubOnto(Object& anchor) {
        const int before = g->bubblesCount;
        // diffPos is the tool's position less the finger's. If the finger holds it 0.15 above the
        // middle, diffPos.y is -0.15 and the finger goes 0.15 above the anchor to put the sponge
        // right on it.
        moveTo(anchor.transform().position() - sponge->diffPos);
        // Ends at the first change of the count, and gives false if none comes within 0.25
        // seconds.
        return h.runUntil([&] { return g->bubblesCount != before; }, 0.25);
    }
    bool shown(Object& anchor) { return anchor.getComponent<engine::Image>()->enabled(); }
    // A star object that cannot be found reads as unlit.
    bool lit(const char* button, int n) {
        Object* star = h.find(std::string(button) + "/HolderStars/Star" + std::to_string(n));
        return star && star->getComponent<engine::Animator>()->getBool("starAchieved");
    }
    // Stars the controller gives for c of 20 bubbles.
    static int starsFor(int c) { return (c >= 3) + (c >= 7) + (c >= 11) + (c >= 15) + (c == 20); }
};

TEST_F(BubblesFixture, StarsComeAtThreeSevenElevenFifteenAndTwentyBubbles) {
    chooseSponge();
    oneAtATime();
    takeSponge();
    for (size_t i = 0; i < anchors.size(); ++i) {
        SCOPED_TRACE("bubble " + std::to_string(i + 1));
        ASSERT_TRUE(rubOnto(*anchors[i]));
        EXPECT_EQ(g->bubblesCount, int(i) + 1) << "one bubble per anchor under the sponge";
        EXPECT_EQ(g->starsBubbles, starsFor(int(i) + 1));
        h.step(2);
        EXPECT_TRUE(shown(*anchors[i]));
    }
    EXPECT_TRUE(h.log().contains("ALL"));
    // This happens while the finger is still down, so the release comes only after the checks.
    EXPECT_FALSE(active("Tools/Sponge")) << "the fifth star puts the sponge away";
    EXPECT_TRUE(lit("btnBubbles", 5));
    release();
}

TEST_F(BubblesFixture, NoBubblesWithoutADrag) {
    chooseSponge();
    // Lays the sponge on an anchor without a press. Half a second is twice what rubOnto allows for
    // a bubble, so overlap alone is shown not to count.
    h.find("Tools/Sponge")->transform().setPosition(anchors[0]->transform().position());
    h.runFor(0.5);
    EXPECT_EQ(g->bubblesCount, 0);
}

TEST_F(BubblesFixture, TheBrushSweepsTheBubblesAwayAndEarnsItsStarsByTime) {
    chooseSponge();
    takeSponge();
    // Rub over the whole car at full anchor size.
    for (Object* a : anchors) {
        moveTo(a->transform().position() - sponge->diffPos, 2);
        hold(0.1);
    }
    release();
    const int bubbles = g->bubblesCount;
    // At full size the sponge can touch several anchors at once, so only a count above zero is
    // required, not an exact one.
    ASSERT_GT(bubbles, 0);
    ASSERT_GT(g->starsBubbles, 0);

    choose("btnRotatingBrush", "ClearBubbles");
    EXPECT_EQ(Tutorial::tutorialState, "rotating_brush");
    std::vector<float> starTimes;
    bool pressedAgain = false;
    ASSERT_TRUE(h.runUntil(
        [&] {
            // Runs at every poll and stores the clock when the star count exceeds the times stored
            // so far: with two stored, the third star adds one entry.
            if (g->starsRotatingBrush > int(starTimes.size())) starTimes.push_back(g->timeClening);
            // The drum has swept past every anchor left of it.
            if (g->timeClening > 2.2f)
                for (Object* a : anchors) {
                    // The margin of 0.3 leaves room for the drum's width: an anchor at x = 1 is
                    // checked only once posX is beyond 1.3.
                    if (a->transform().position().x < g->posX - 0.3f) {
                        EXPECT_FALSE(shown(*a)) << "left behind the brush at " << g->posX;
                    }
                }
            // Presses once in mid-run, between the second star at 4.6 and the third at 5.6. A
            // restart would set the clock back and fail the comparison below.
            if (!pressedAgain && g->timeClening > 5) {
                pressedAgain = true;
                const float t = g->timeClening;
                choose("btnRotatingBrush", "ClearBubbles");  // during a run: nothing
                EXPECT_GE(g->timeClening, t);
            }
            // The tutorial state holds "rotating_brush" during the run and is emptied at its end,
            // which stops the wait.
            return Tutorial::tutorialState.empty();
        },
        20));
    ASSERT_EQ(starTimes.size(), 5u);
    // The expected times are 3.6, 4.6, 5.6, 6.6 and 7.6, one star a second.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(starTimes[k], 3.6f + k, 0.01f) << "the first tick above " << 3.5f + k;
    for (Object* a : anchors) EXPECT_FALSE(shown(*a));
    EXPECT_EQ(g->bubblesCount, 0);
    EXPECT_FALSE(active("RotatingBrush2"));
    EXPECT_NE(g->AllCompletedToolActions.find("07,"), std::string::npos);
}

TEST_F(BubblesFixture, RubbingAfterTheBrushTakesBothActionsBack) {
    chooseSponge();
    takeSponge();
    for (int i = 0; i < 6; ++i) {
        moveTo(anchors[i]->transform().position() - sponge->diffPos, 2);
        hold(0.1);
    }
    release();
    choose("btnRotatingBrush", "ClearBubbles");
    ASSERT_TRUE(h.runUntil([&] { return Tutorial::tutorialState.empty(); }, 20));
    // These three must hold first, or the later checks that the stars and the code are gone would
    // prove nothing.
    ASSERT_EQ(g->starsRotatingBrush, 5);
    ASSERT_TRUE(lit("btnRotatingBrush", 5));
    ASSERT_NE(g->AllCompletedToolActions.find("07,"), std::string::npos);

    // Chosen directly, to stay in the same wash with the brush's result in place. The anchors
    // collected at the start are still used.
    choose("btnBubbles", "Bubbles");
    oneAtATime();
    takeSponge();
    ASSERT_TRUE(rubOnto(*anchors[0]));
    // The first new bubble undoes the whole brush result, while the bubble stars are worked out
    // again from a count of 1.
    EXPECT_EQ(g->starsRotatingBrush, 0);
    EXPECT_EQ(g->starsBubbles, 0) << "earned anew for the one new bubble: none yet";
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(lit("btnRotatingBrush", n));
        EXPECT_FALSE(lit("btnBubbles", n));
    }
    EXPECT_EQ(g->AllCompletedToolActions.find("07,"), std::string::npos);
    // Only the brush's code leaves the completed list; the bubbles' code stays although their
    // stars are cleared.
    EXPECT_NE(g->AllCompletedToolActions.find("06,"), std::string::npos);
    // Two more bubbles bring the first bubble star back.
    ASSERT_TRUE(rubOnto(*anchors[1]));
    // The count goes from 1 to 3 here, which is the first threshold.
    ASSERT_TRUE(rubOnto(*anchors[2]));
    EXPECT_EQ(g->starsBubbles, 1);
    EXPECT_TRUE(lit("btnBubbles", 1));
    release();
}
