// The test-drive scenery and the small helpers of the scenes: scrolling
// strips, bushes, clouds, the upward mover, the pulse, the self-destruct and
// the A/B switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "drive/Bush.h"
#include "drive/Cloud.h"
#include "drive/Destorye_Object.h"
#include "drive/GameplayAbTest.h"
#include "drive/Scale_script.h"
#include "drive/ScrollBackground.h"
#include "drive/Translate.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/StandardSubsystems.h"
#include "platform/render/Sprite.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"

using namespace engine;

// Runs the scenery components in bare scenes, without a renderer, and checks where simulated
// seconds have carried them. A test builds its objects through the harness, steps it and reads the
// transforms back; a frame lasts 1/60 s, so speeds turn into distances that can be worked out.
// Tests that need several seeds or settings replace the harness inside their loop, and pointers
// into the former one must not be used after that.
class Scenery : public ::testing::Test {
protected:
    static engine::testing::HarnessOptions options(uint32_t seed = 1) {
        engine::testing::HarnessOptions o;
        o.seed = seed;
        o.setup = [](Engine& e) { addStandardSubsystems(e, {.renderer = false}); };
        return o;
    }
    std::unique_ptr<engine::testing::Harness> harness =
        std::make_unique<engine::testing::Harness>(options());
    engine::testing::Harness& h() { return *harness; }

    Object& at(Engine& e, const std::string& name, Vec3 p) {
        Object& o = e.scene().createObject(name);
        o.transform().setPosition(p);
        return o;
    }

    struct Backdrop {
        ScrollBackground* scroll = nullptr;
        std::vector<Object*> strips;
        std::vector<Image*> images;
    };
    // Four backdrop tiles and four strips one screen (19.2 units) wide, as the wash lays them out.
    Backdrop backdrop(std::vector<std::shared_ptr<Sprite>> sprites = {}) {
        Backdrop b;
        h().build([&](Engine& e) {
            Object& root = e.scene().createObject("TestDriveBG");
            b.scroll = &root.addComponent<ScrollBackground>();
            b.scroll->spritesTestDriveBG = sprites;
            for (int i = 0; i < 4; ++i) {
                // The tiles stand at -19.2, 0, 19.2 and 38.4, one screen further left than the
                // strips. The leftmost is the mark from which the strips' jump is measured.
                Object& tile = at(e, "BG" + std::to_string(i), {19.2f * float(i - 1), 0, 0});
                b.images.push_back(&tile.addComponent<Image>());
                b.scroll->BG[i] = &tile;
            }
            for (int i = 0; i < 4; ++i) {
                Object& strip = at(e, "Strip" + std::to_string(i), {19.2f * float(i), 0, 0});
                b.strips.push_back(&strip);
                // BG is one array for both kinds: slots 0 to 3 take the tiles, 4 to 7 the strips.
                b.scroll->BG[4 + i] = &strip;
            }
        });
        return b;
    }
};

TEST_F(Scenery, StripsScrollLeftAndJumpAheadOnceOffScreenSoTheRoadNeverEnds) {
    Backdrop b = backdrop();
    h().step();
    const float x0 = b.strips[0]->transform().position().x;
    h().runFor(1.0);
    EXPECT_NEAR(b.strips[0]->transform().position().x, x0 - 5, 1e-3) << "5 units a second";
    // 40 s at 5 units a second is 200 units. A lap is 4 x 19.2 = 76.8, so every strip jumps at
    // least twice.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        h().step();
        std::vector<float> xs;
        for (Object* s : b.strips) xs.push_back(s->transform().position().x);
        // A jump changes which strip is leftmost, so neighbours can be compared only after
        // sorting.
        std::sort(xs.begin(), xs.end());
        // Side by side, one screen apart, and the screen (-9.6 .. 9.6) always covered.
        for (int i = 1; i < 4; ++i)
            ASSERT_NEAR(xs[i] - xs[i - 1], 19.2f, 1e-2) << "frame " << frame;
        bool covered = false;
        // A strip covers the screen's left edge when its centre lies between -19.2 and 0. Given
        // the spacing checked above, its right neighbour covers the rest.
        for (float x : xs) covered |= x - 9.6f <= -9.6f + 1e-3f && x + 9.6f >= -9.6f;
        ASSERT_TRUE(covered) << "frame " << frame;
        // The left tile at -19.2 less 5 is -24.2. The extra 0.1 allows for one frame of travel, 5
        // / 60 or about 0.083.
        ASSERT_GE(xs.front(), -24.2f - 0.1f) << "a strip jumps once it is 5 past the left tile";
        ASSERT_LE(xs.back(), 57.6f + 1e-3f);
    }
}

TEST_F(Scenery, TheStripsGoFasterWithTheTimeScale) {
    Backdrop b = backdrop();
    h().step();
    h().engine().time().timeScale = 2;
    // Strip 1 goes from about 19.2 to 9.2, far from the jump, so the distance is scrolling alone:
    // 5 x 2 = 10.
    const float x0 = b.strips[1]->transform().position().x;
    h().runFor(1.0);
    EXPECT_NEAR(b.strips[1]->transform().position().x, x0 - 10, 1e-2);
}

TEST_F(Scenery, OneDriveInThreeShowsTheOtherBackground) {
    int other = 0;
    const int runs = 60;
    for (uint32_t seed = 1; seed <= runs; ++seed) {
        harness = std::make_unique<engine::testing::Harness>(options(seed));
        auto normal = Sprite::create(nullptr, {0, 0, 8, 8});
        auto evening = Sprite::create(nullptr, {0, 0, 8, 8});
        // Two of the three entries are the same sprite, so an even pick gives the evening about 20
        // times in 60; the bounds of 10 and 30 leave room for chance. The sprites need no texture
        // because only their identity is compared.
        Backdrop b = backdrop({normal, normal, evening});
        const auto& first = b.images[0]->sprite;
        for (Image* image : b.images) EXPECT_EQ(image->sprite, first) << "all four tiles alike";
        if (first == evening) ++other;
    }
    EXPECT_GT(other, runs / 6);
    EXPECT_LT(other, runs / 2);
}

TEST_F(Scenery, BushesRushPastAndComeRoundFromTheRight) {
    Object* bush = nullptr;
    Object* near = nullptr;
    h().build([&](Engine& e) {
        bush = &at(e, "Bush", {0, -4, 0});
        bush->addComponent<Bush>();
        near = &at(e, "Bush2", {-14.95f, -4, 0});
        near->addComponent<Bush>();
    });
    h().step();  // starts, and the first move
    h().runFor(1.0);
    // The step and the second make 61 frames: 7 x 61 / 60, about 7.117 units. The near bush is
    // shifted by 36 on the way, not set to a fixed place, so it keeps its overshoot and ends at
    // -14.95 - 7.117 + 36 = 13.933.
    EXPECT_NEAR(bush->transform().position().x, -7 * (1 + 1.f / 60), 1e-3);
    EXPECT_NEAR(near->transform().position().x, -14.95f - 7 * (1 + 1.f / 60) + 36, 1e-3);
    EXPECT_FLOAT_EQ(near->transform().position().y, -4);
}

TEST_F(Scenery, ACloudPastTheLeftEdgeJumpsToTheRightInTheSameFrame) {
    Object* cloud = nullptr;
    h().build([&](Engine& e) {
        cloud = &at(e, "Cloud", {-13.01f, 3, 0});
        cloud->addComponent<Cloud>();
    });
    h().engine().time().timeScale = 0;  // no drift: only the jump
    h().step();
    // The jump is a shift by 36 here too: -13.01 + 36 = 22.99.
    EXPECT_NEAR(cloud->transform().position().x, 22.99f, 1e-4);
}

TEST_F(Scenery, EachCloudDriftsAtItsOwnSpeedFromOneToOnePointNine) {
    std::vector<Object*> clouds;
    h().build([&](Engine& e) {
        for (int i = 0; i < 12; ++i) {
            clouds.push_back(&at(e, "Cloud" + std::to_string(i), {0, float(i) * 0.1f, 0}));
            clouds.back()->addComponent<Cloud>();
        }
    });
    h().step();
    std::vector<float> from;
    for (Object* c : clouds) from.push_back(c->transform().position().x);
    h().runFor(1.0);
    std::set<int> tenths;
    for (size_t i = 0; i < clouds.size(); ++i) {
        // The clouds move left, so start less end is positive. From x = 0 they drift less than 2
        // units, too little to reach the left edge and have a jump spoil the measurement.
        const float speed = from[i] - clouds[i]->transform().position().x;
        const float inTenths = speed * 10;
        // Speeds come in whole tenths, so ten times the speed must lie close to a whole number.
        EXPECT_NEAR(inTenths, std::round(inTenths), 1e-2) << "speed " << speed;
        EXPECT_GE(speed, 1 - 1e-3);
        EXPECT_LE(speed, 1.9f + 1e-3);
        tenths.insert(int(std::round(inTenths)));
    }
    // A speed shared by all twelve would leave one entry in the set; at least three are asked for.
    EXPECT_GT(tenths.size(), 2u);
}

TEST_F(Scenery, TranslateMovesUpItsOwnAxesTenUnitsASecond) {
    Object* upright = nullptr;
    Object* turned = nullptr;
    h().build([&](Engine& e) {
        upright = &at(e, "Upright", {1, 2, 0});
        upright->addComponent<Translate>();
        turned = &at(e, "Turned", {0, 0, 0});
        turned->transform().setLocalEulerAngles({0, 0, 90});
        turned->addComponent<Translate>();
    });
    h().runFor(1.0);
    EXPECT_NEAR(upright->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(upright->transform().position().y, 12, 1e-3);
    // Turned 90 degrees about z, the object's own up axis points to world -x, so the 10 units show
    // in x and y stays put.
    EXPECT_NEAR(turned->transform().position().x, -10, 1e-3);
    EXPECT_NEAR(turned->transform().position().y, 0, 1e-3);
}

TEST_F(Scenery, ScaleScriptPulsesAndWobblesForEver) {
    Object* pulse = nullptr;
    Object* wobble = nullptr;
    Object* still = nullptr;
    h().build([&](Engine& e) {
        pulse = &e.scene().createObject("Pulse");
        pulse->addComponent<Scale_script>().scale_pos = {1.5f, 2};
        wobble = &e.scene().createObject("Wobble");
        wobble->addComponent<Scale_script>().rot_z = 10;
        still = &e.scene().createObject("Still");
        still->addComponent<Scale_script>();
    });
    h().step();
    EXPECT_TRUE(h().log().contains("i m in rotation0"));
    EXPECT_TRUE(h().log().contains("i m in rotation1"));
    // With the frame already run this makes 0.6 s, when the pulse peaks at scale_pos; the next 0.6
    // s bring it back to 1.
    h().runFor(0.6 - 1.0 / 60);
    EXPECT_NEAR(pulse->transform().localScale().x, 1.5f, 0.02f);
    EXPECT_NEAR(pulse->transform().localScale().y, 2, 0.03f);
    h().runFor(0.6);
    EXPECT_NEAR(pulse->transform().localScale().x, 1, 0.02f) << "and back";
    float widest = 0;
    for (int i = 0; i < 36; ++i) {
        h().step();
        widest = std::max(widest, std::abs(wobble->transform().localEulerAngles().z));
        EXPECT_LE(std::abs(wobble->transform().localEulerAngles().z), 10 + 1e-3);
    }
    EXPECT_GT(widest, 2) << "it turns";
    h().runFor(3);
    // The phase at this moment is left open: 1.25 give or take 0.26 spans the whole swing from 1
    // to 1.5.
    EXPECT_NEAR(pulse->transform().localScale().x, 1.25f, 0.26f) << "still pulsing";
    // With scale_pos and rot_z left at their defaults the component must not alter its object.
    EXPECT_EQ(still->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(still->transform().localEulerAngles(), (Vec3{0, 0, 0}));
}

TEST_F(Scenery, DestoryeObjectRemovesItsObjectAfterItsTime) {
    Handle<Object> spark;
    h().build([&](Engine& e) {
        Object& o = e.scene().createObject("Spark");
        o.addComponent<Destorye_Object>().DestoryeTime = 1.5f;
        spark = &o;
    });
    h().runFor(1.4);
    // The handle turns false once the object is gone, so it can still be asked after the removal,
    // when a plain pointer would dangle.
    EXPECT_TRUE(spark);
    h().runFor(0.2);
    EXPECT_FALSE(spark);
}

TEST_F(Scenery, GamePlayDvOneShowsTheVariantAnythingElseTheDefault) {
    struct Case {
        int value;  // -1: unset
        bool variant;
    };
    for (const Case c : {Case{-1, false}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        harness = std::make_unique<engine::testing::Harness>(options());
        // Stored before the scene is built, so the value is there when the switch starts. For -1
        // nothing is written, which tests the missing key.
        if (c.value >= 0) h().engine().prefs().setInt("GamePlayDv", c.value);
        Object* ab = nullptr;
        Object* normal = nullptr;
        h().build([&](Engine& e) {
            ab = &e.scene().createObject("AbTest");
            normal = &e.scene().createObject("Default");
            auto& test = e.scene().createObject("Switch").addComponent<GameplayAbTest>();
            test.AbTest_Data = ab;
            test.Default_Data = normal;
        });
        h().step();
        EXPECT_EQ(ab->activeSelf(), c.variant) << "GamePlayDv " << c.value;
        EXPECT_EQ(normal->activeSelf(), !c.variant) << "GamePlayDv " << c.value;
    }
}
