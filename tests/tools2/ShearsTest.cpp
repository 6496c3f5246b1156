// The shears eased after a finger: a touched branch is cut, jumps and falls.
#include <vector>

#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "tools/Branch.h"
#include "tools/Shears.h"

using engine::Vec3;

namespace {

class ShearsTest : public ToolsFixture {
protected:
    Shears* shears = nullptr;

    void showShears() {
        wash(2);
        arrive();
        choose(2);
        shears = tool<Shears>("Tools/Shears");
        ASSERT_NE(shears, nullptr);
    }
    std::string branch(int k) { return "CAR/Branches/branch" + std::to_string(k); }
    bool cut(int k) {
        engine::Object* o = obj(branch(k));
        Branch* b = o ? o->getComponent<Branch>() : nullptr;
        return !o || (b && b->bCut);
    }
    // Grabs the shears and leads them onto a point (they keep offPos from the finger).
    void leadTo(Vec3 point, int frames = 10) {
        grab(world("Tools/Shears/Picture"));
        fingerTo(point + shears->offPos, frames);
    }
};

TEST_F(ShearsTest, TouchingABranchWhileNotDraggedCutsNothing) {
    ASSERT_NO_FATAL_FAILURE(showShears());
    shears->transform().setPosition(world(branch(1)));
    hold(0.5);
    EXPECT_TRUE(shears->bEnableCut);
    EXPECT_EQ(shears->BranchesToCut, "branch1,branch2,branch3,branch4,branch5,");
    EXPECT_EQ(stars(2), 0);
    // Grabbed where they lie, they cut.
    grab(world("Tools/Shears/Picture"));
    ASSERT_TRUE(h().runUntil([&] { return stars(2) == 1; }, 1));
    lift();
    EXPECT_EQ(shears->BranchesToCut, "branch2,branch3,branch4,branch5,");
    EXPECT_TRUE(cut(1));
}

TEST_F(ShearsTest, TwoBranchesTouchedAtOnceAreCutOneAfterTheOther) {
    ASSERT_NO_FATAL_FAILURE(showShears());
    const Vec3 one = world(branch(1));
    obj(branch(2))->transform().setPosition(one + Vec3{0.25f, -0.15f, 0});
    h().step();
    leadTo(one + Vec3{0.1f, -0.05f, 0}, 30);
    ASSERT_TRUE(h().runUntil([&] { return !shears->bEnableCut; }, 2));
    // One cut at a time: the other waits while the first runs.
    ASSERT_TRUE(h().runUntil([&] { return stars(2) == 1; }, 1));
    EXPECT_NE(cut(1), cut(2));
    ASSERT_TRUE(h().runUntil([&] { return stars(2) == 2; }, 3));
    EXPECT_TRUE(cut(1) && cut(2));
    lift();
}

TEST_F(ShearsTest, FiveBranchesEarnFiveStarsAndFallOutOfThePicture) {
    ASSERT_NO_FATAL_FAILURE(showShears());
    for (int k = 1; k <= 5; ++k) {
        // The next branch still on the car (the way there may pass another).
        int next = 1;
        while (cut(next)) ++next;
        leadTo(world(branch(next)), 20);
        ASSERT_TRUE(h().runUntil([&] { return stars(2) == k; }, 3)) << "branch " << next;
        lift();
        hold(0.4);
    }
    EXPECT_EQ(shears->BranchesToCut, "");
    EXPECT_FALSE(obj("Tools/Shears"));  // put away by the fifth star
    hold(4);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(obj(branch(k))) << "branch " << k;
}

TEST_F(ShearsTest, DraggedOverTheSoapBubblesTheyCutNothingAndTheBubblesKeepTheirAnchors) {
    wash({2, 6});  // a car with its branches and its bubbles
    arrive();
    choose(2);
    shears = tool<Shears>("Tools/Shears");
    ASSERT_NE(shears, nullptr);
    engine::Object* bubbles = obj("CAR/Bubbles");
    ASSERT_TRUE(bubbles && bubbles->activeInHierarchy());
    // The branches wait beside the car, out of the shears' reach (above y 3),
    // so that the sweep touches nothing but the bubbles' anchors.
    const Vec3 firstBranch = world(branch(1));
    for (int k = 1; k <= 5; ++k) obj(branch(k))->transform().setPosition({-8, 4.5f, 0});
    h().step();

    // Handles: an anchor taken for a branch would fall away and be destroyed.
    std::vector<engine::Handle<engine::Object>> anchors;
    for (auto& anchor : bubbles->children()) anchors.emplace_back(anchor.get());
    ASSERT_EQ(anchors.size(), 20u);

    grab(world("Tools/Shears/Picture"));
    int touched = 0;
    for (const auto& anchor : anchors) {
        if (!anchor) continue;
        const Vec3 at = anchor->transform().position();
        fingerTo(at + shears->offPos, 8);
        // The shears ease after the finger: on until their blades are over it.
        if (h().runUntil(
                [&] {
                    return engine::Vec2::distance(shears->transform().position().xy(), at.xy()) <
                           0.2f;
                },
                1.5))
            ++touched;
    }
    lift();
    EXPECT_EQ(touched, int(anchors.size())) << "the sweep went over every bubble";

    EXPECT_EQ(stars(2), 0);
    EXPECT_EQ(shears->BranchesToCut, "branch1,branch2,branch3,branch4,branch5,");
    EXPECT_TRUE(shears->bEnableCut && shears->bEnableDrag);
    for (const auto& anchor : anchors) {
        ASSERT_TRUE(anchor && !anchor->isDestroyPending()) << "an anchor fell off the car";
        EXPECT_EQ(anchor->name(), "BP");
        EXPECT_FALSE(anchor->getComponent<Branch>()) << "an anchor was taken for a branch";
        auto* circle = anchor->getComponent<engine::Collider>();
        EXPECT_TRUE(circle && circle->enabled()) << "an anchor lost its collider";
    }

    // Back on the car, a branch is cut as before.
    obj(branch(1))->transform().setPosition(firstBranch);
    h().step();
    leadTo(firstBranch, 20);
    EXPECT_TRUE(h().runUntil([&] { return stars(2) == 1; }, 3));
    lift();
}

TEST_F(ShearsTest, ACutBranchJumpsUpFallsAndIsGone) {
    ASSERT_NO_FATAL_FAILURE(showShears());
    const float y0 = world(branch(1)).y;
    leadTo(world(branch(1)), 20);
    ASSERT_TRUE(h().runUntil([&] { return cut(1); }, 3));
    lift();
    EXPECT_FALSE(obj(branch(1))->getComponent<engine::Collider>()->enabled());
    float top = y0;
    while (obj(branch(1)) && world(branch(1)).y >= y0 - 0.01f) {
        top = std::max(top, world(branch(1)).y);
        h().step();
    }
    EXPECT_GT(top, y0 + 0.1f);  // up first
    ASSERT_TRUE(obj(branch(1)));
    EXPECT_TRUE(h().runUntil([&] { return !obj(branch(1)); }, 4));  // then down and away
}

}  // namespace
