// The wax cloth and the polisher on the five wax patches, rubbed by a finger:
// four wipes wax a patch, four more polish it off and start its sparkle.
#include "ToolsFixture.h"
#include "platform/anim/ParticleSystem.h"
#include "tools/CleaningCloth.h"
#include "tools/Polisher.h"

using engine::Vec3;

namespace {

class WaxTest : public ToolsFixture {
protected:
    CleaningCloth* cloth = nullptr;
    Polisher* polisher = nullptr;

    void showCloth() {
        wash(8);
        arrive();
        showSecondRow();
        choose(8);
        cloth = tool<CleaningCloth>("Tools/CleaningCloth");
        ASSERT_NE(cloth, nullptr);
        polisher = cloth->polisher.get();
        ASSERT_NE(polisher, nullptr);
    }
    void showPolisher() {
        choose(9);
        ASSERT_EQ(tool<Polisher>("Tools/Polisher"), polisher);
    }
    std::string patch(int k) { return "CAR/Mask/Wax/Wax" + std::to_string(k); }
    // Grabs the shown tool and keeps the finger on the patch: the tools test
    // what lies under the finger, first 0.1 s after the grab, so the finger
    // is there before it.
    void rub(const std::string& toolPath, int k) {
        grab(world(toolPath + "/Picture"));
        fingerTo(world(patch(k)), 3);
    }
    // Holds the finger there until the tool has made n more wipes.
    void wipes(int n) { hold(0.5 * n); }
    int clothWipes(int k) {
        int* s[] = {&cloth->wax1Status, &cloth->wax2Status, &cloth->wax3Status, &cloth->wax4Status,
                    &cloth->wax5Status};
        return *s[k - 1];
    }
    engine::ParticleSystem* sparkle(int k) { return polisher->sparkle("Wax" + std::to_string(k)); }
};

TEST_F(WaxTest, FourWipesWaxAPatchAndAFifthKeepsItOpaqueForANewPolish) {
    ASSERT_NO_FATAL_FAILURE(showCloth());
    rub("Tools/CleaningCloth", 1);
    ASSERT_TRUE(h().runUntil([&] { return clothWipes(1) == 4; }, 3));
    hold(0.4);  // the fourth wipe's fade
    EXPECT_NEAR(alpha(patch(1)), 2.f / 3 + 0.25f, 1e-4f);
    EXPECT_EQ(stars(8), 1);
    EXPECT_EQ(cloth->LeftToBeCleaned, "Wax2,Wax3,Wax4,Wax5,");
    EXPECT_EQ(polisher->wax1Status, 0);

    ASSERT_TRUE(h().runUntil([&] { return clothWipes(1) == 5; }, 1));
    hold(0.4);
    lift();
    EXPECT_GE(alpha(patch(1)), 1);  // fully opaque
    EXPECT_EQ(stars(8), 1);         // no second star for the same patch
    EXPECT_EQ(polisher->wax1Status, 0);

    // The polisher starts on it from its first wipe.
    ASSERT_NO_FATAL_FAILURE(showPolisher());
    EXPECT_EQ(polisher->LeftToBeCleaned, "Wax1,");
    rub("Tools/Polisher", 1);
    ASSERT_TRUE(h().runUntil([&] { return polisher->wax1Status == 1; }, 1));
    hold(0.4);
    EXPECT_GE(alpha(patch(1)), 1);  // the first polishing wipe shows no change
    ASSERT_TRUE(h().runUntil([&] { return polisher->wax1Status == -1; }, 2));
    hold(0.05);
    lift();
    EXPECT_NEAR(alpha(patch(1)), 1.f / 3 - 0.25f, 1e-4f);
    EXPECT_EQ(stars(9), 1);
    ASSERT_NE(sparkle(1), nullptr);
    EXPECT_TRUE(sparkle(1)->emission.enabled);
    EXPECT_TRUE(sparkle(1)->isPlaying());
    EXPECT_EQ(polisher->LeftToBeCleaned, "");
}

TEST_F(WaxTest, PolishingAPatchNeverWaxedDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(showCloth());
    ASSERT_NO_FATAL_FAILURE(showPolisher());
    EXPECT_EQ(polisher->LeftToBeCleaned, "");
    rub("Tools/Polisher", 3);
    wipes(5);
    lift();
    EXPECT_EQ(alpha(patch(3)), 0);
    EXPECT_EQ(polisher->wax3Status, -1);
    EXPECT_EQ(stars(9), 0);
    ASSERT_NE(sparkle(3), nullptr);
    EXPECT_FALSE(sparkle(3)->emission.enabled);
}

TEST_F(WaxTest, PolisherShownListsExactlyThePatchesWaxed) {
    ASSERT_NO_FATAL_FAILURE(showCloth());
    for (int k : {2, 4}) {
        rub("Tools/CleaningCloth", k);
        ASSERT_TRUE(h().runUntil([&] { return clothWipes(k) == 1; }, 1));
        lift();
    }
    EXPECT_EQ(cloth->LeftToBeCleaned, "Wax1,Wax2,Wax3,Wax4,Wax5,");  // none fully waxed yet
    ASSERT_NO_FATAL_FAILURE(showPolisher());
    EXPECT_EQ(polisher->LeftToBeCleaned, "Wax2,Wax4,");
}

TEST_F(WaxTest, EachToolEarnsItsFiveStarsAndEveryPolishedPatchSparkles) {
    ASSERT_NO_FATAL_FAILURE(showCloth());
    for (int k = 1; k <= 5; ++k) {
        rub("Tools/CleaningCloth", k);
        ASSERT_TRUE(h().runUntil([&] { return stars(8) == k; }, 3)) << "patch " << k;
        lift();
    }
    h().step();
    EXPECT_FALSE(obj("Tools/CleaningCloth"));  // put away by the fifth star
    EXPECT_EQ(cloth->LeftToBeCleaned, "");

    ASSERT_NO_FATAL_FAILURE(showPolisher());
    EXPECT_EQ(polisher->LeftToBeCleaned, "Wax1,Wax2,Wax3,Wax4,Wax5,");
    for (int k = 1; k <= 5; ++k) {
        rub("Tools/Polisher", k);
        ASSERT_TRUE(h().runUntil([&] { return stars(9) == k; }, 3)) << "patch " << k;
        lift();
        EXPECT_TRUE(sparkle(k)->emission.enabled) << "patch " << k;
    }
    h().step();
    EXPECT_FALSE(obj("Tools/Polisher"));
    for (int k = 1; k <= 5; ++k) EXPECT_LT(alpha(patch(k)), 0.1f) << "patch " << k;
}

TEST_F(WaxTest, ReleasingEndsTheTestsButARunningWipeCompletes) {
    ASSERT_NO_FATAL_FAILURE(showCloth());
    rub("Tools/CleaningCloth", 5);
    // The first test fires 0.1 s after the drag begins; its wipe runs 0.35 s.
    ASSERT_TRUE(h().runUntil([&] { return clothWipes(5) == 1; }, 1));
    lift();
    EXPECT_FALSE(cloth->isInvoking("TestWax"));
    hold(1);
    EXPECT_EQ(clothWipes(5), 1);
    EXPECT_NEAR(alpha(patch(5)), -1.f / 3 + 0.25f, 1e-4f);  // the wipe ran to its end
}

}  // namespace
