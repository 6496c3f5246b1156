// The leaf blower carried over the car: every 0.3 s the first heap within
// reach of its target flies off.
#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/SoundManager.h"
#include "tools/LeafBlower.h"

using engine::Vec3;

namespace {

class LeafBlowerTest : public ToolsFixture {
protected:
    LeafBlower* blower = nullptr;

    void showBlower() {
        wash(1);
        arrive();
        choose(1);
        blower = tool<LeafBlower>("Tools/LeafBlower");
        ASSERT_NE(blower, nullptr);
    }
    std::string heap(int k) { return "CAR/Leaves/Leaves" + std::to_string(k); }
    // Grabs the blower and carries it so its target lands on a point.
    void aimAt(Vec3 point, int frames = 1) {
        const Vec3 at = world("Tools/LeafBlower/Picture");
        const Vec3 target = world("Tools/LeafBlower/Target");
        grab(at);
        moveTo(point + (at - target), frames);
    }
    bool airShows() { return blower->Air->enabled(); }
    bool airSounds() { return SoundManager::Instance()->slot("Air")->isPlaying(); }
};

TEST_F(LeafBlowerTest, TwoHeapsInReachGoOneTestApartLowerNumberedFirst) {
    ASSERT_NO_FATAL_FAILURE(showBlower());
    // Heap 3 lies close to heap 2, so one point reaches both.
    const Vec3 two = world(heap(2));
    obj(heap(3))->transform().setPosition(two + Vec3{1.2f, 0, 0});
    h().step();
    EXPECT_FALSE(airShows());
    aimAt(two + Vec3{0.6f, 0, 0});
    EXPECT_TRUE(airShows());
    EXPECT_TRUE(airSounds());

    ASSERT_TRUE(h().runUntil([&] { return stars(1) == 1; }, 0.5));
    EXPECT_FALSE(blower->bLeaves2);
    EXPECT_TRUE(blower->bLeaves3);
    EXPECT_TRUE(blower->psLeaves2->isPlaying());  // the leaves fly off
    hold(0.25);
    EXPECT_EQ(stars(1), 1);
    ASSERT_TRUE(h().runUntil([&] { return stars(1) == 2; }, 0.1));
    EXPECT_FALSE(blower->bLeaves3);
    EXPECT_TRUE(blower->bLeaves1 && blower->bLeaves4 && blower->bLeaves5);

    lift();
    EXPECT_FALSE(airShows());
    EXPECT_FALSE(airSounds());
    EXPECT_FALSE(blower->isInvoking("TestClean"));
    hold(1.5);
    EXPECT_FALSE(obj(heap(2)));  // gone 1.5 s after it was blown
    EXPECT_FALSE(obj(heap(3)));
    EXPECT_TRUE(obj(heap(1)));
}

TEST_F(LeafBlowerTest, FiveHeapsEarnFiveStarsThenTheBlowerIsPutAway) {
    ASSERT_NO_FATAL_FAILURE(showBlower());
    std::vector<Vec3> heaps;
    for (int k = 1; k <= 5; ++k) heaps.push_back(world(heap(k)));
    for (int k = 1; k <= 5; ++k) {
        aimAt(heaps[k - 1], 10);
        ASSERT_TRUE(h().runUntil([&] { return stars(1) == k; }, 1)) << "heap " << k;
        lift();
    }
    h().step();
    EXPECT_FALSE(obj("Tools/LeafBlower"));
    EXPECT_NE(g->AllCompletedToolActions.find("01,"), std::string::npos);
}

}  // namespace
