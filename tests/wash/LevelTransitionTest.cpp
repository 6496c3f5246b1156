// The curtain closed and opened again without a load ("HideAndShowScene"),
// from an open curtain and from one that is closing for a load.
#include "WashFixture.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "wash/LevelTransition.h"

namespace {

class CurtainTest : public WashFixture {
protected:
    LevelTransition* curtain() { return LevelTransition::Instance(h.engine()); }
    float leftX() { return h.find("LevelTransition/CurtainLeft")->transform().localPosition().x; }
    static constexpr float kOpenX = -1440, kClosedX = -480;  // the left half's local x
};

TEST_F(CurtainTest, HideAndShowSceneEndsOpenAlsoWhenCalledWhileTheCurtainCloses) {
    struct Case {
        const char* name;
        bool closingForALoad;  // HideScene was called just before
    } cases[] = {{"from open", false}, {"while closing", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(h.load("Gameplay"));
        h.runFor(4);  // the wash has arrived; the curtain is open
        ASSERT_NE(curtain(), nullptr);
        ASSERT_NEAR(leftX(), kOpenX, 1);
        int loads = 0;
        const int listener =
            h.engine().scenes().onSceneLoaded([&](const std::string&) { ++loads; });

        if (c.closingForALoad) {
            curtain()->HideScene("Gameplay");
            h.runFor(0.3);
            ASSERT_TRUE(curtain()->anim->isInState("Closing"));
        }
        curtain()->HideAndShowScene();
        h.runFor(1.5);
        EXPECT_NEAR(leftX(), kClosedX, 1) << "closed in between";
        EXPECT_TRUE(blocked());

        h.runFor(2);  // opened 2 s after the call, input back 1 s later
        EXPECT_TRUE(curtain()->anim->isInState("Opening"));
        EXPECT_NEAR(leftX(), kOpenX, 1);
        h.runFor(3);
        EXPECT_TRUE(curtain()->anim->isInState("Opening")) << "and it stays open";
        EXPECT_NEAR(leftX(), kOpenX, 1);
        EXPECT_FALSE(blocked());
        EXPECT_EQ(loads, 0) << "the pending load was stopped";
        h.engine().scenes().removeSceneLoaded(listener);
    }
}

}  // namespace
