// The water gun pressed and moved by a finger: one stain per test, lower
// numbers first, a star per stain, its limits and speed, and a car
// without stains.
#include <algorithm>

#include "ToolsFixture.h"
#include "content/cars/CarTable.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "tools/WaterGun.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

using engine::Object;
using engine::Vec3;

// Chooses the gun on a given car and steers it by its jet. chooseGun() has to run first, as the
// other helpers use the pointers it sets.
class GunFixture : public ToolsFixture {
protected:
    WaterGun* gun = nullptr;
    Object* gunObject = nullptr;

    void chooseGun(int carIndex) {
        startWash(carIndex, {"04"});
        choose("btnCleanStains", "CleanStains");
        gunObject = h.find("Tools2/Compressor/WaterGun");
        ASSERT_NE(gunObject, nullptr);
        gun = gunObject->getComponent<WaterGun>();
        ASSERT_TRUE(gun->IsShown());
    }
    // Worked out on each call because the gun moves: a grip kept from before a move would miss it.
    Vec3 grip() { return gunObject->transform().transformPoint({1.7f, -0.35f, 0}); }
    // With the gun held, brings the jet's hit point onto target and waits
    // for the gun to stop there.
    bool aimAt(Vec3 target) {
        // The gun does not turn, so the jet's offset stays the same while it travels. With a
        // target at x 1, a jet offset of -2 and a diffPos of 0.5, the finger goes to 2.5, the gun
        // to 3 and the jet lands at 1.
        const Vec3 jet = gun->splash2->transform().position() - gunObject->transform().position();
        moveTo(target - jet - gun->diffPos, 3);
        return h.runUntil(
            [&] {
                // The condition steps a frame itself and compares positions around it. Less than
                // 1e-5 of movement counts as stopped; if the gun still moves after 6 s, aimAt()
                // returns false.
                const Vec3 before = gunObject->transform().position();
                h.step();
                return Vec3::distance(before, gunObject->transform().position()) < 1e-5f;
            },
            6);
    }
    Object* stain(int k) { return h.find("CAR/Mask/Stains/stain" + std::to_string(k)); }
    bool started(int k) {
        // k runs from 1 to 5 like the stain names, hence the k - 1 below.
        const bool* f[] = {&gun->bStain1, &gun->bStain2, &gun->bStain3, &gun->bStain4,
                           &gun->bStain5};
        return *f[k - 1];
    }
};

TEST_F(GunFixture, EveryStainFadesOnceAndEarnsAStar) {
    chooseGun(0);
    EXPECT_EQ(gun->LeftToBeCleaned, "stain1,stain2,stain3,stain4,stain5,");
    press(grip());
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("stain " + std::to_string(k));
        ASSERT_NE(stain(k), nullptr);
        ASSERT_TRUE(aimAt(stain(k)->transform().position()));
        ASSERT_TRUE(h.runUntil([&] { return started(k); }, 0.6));
        EXPECT_EQ(gun->LeftToBeCleaned.find("stain" + std::to_string(k) + ","), std::string::npos)
            << "off the list as the fade begins";
        // The fifth star also puts the tools away, so the last stain is checked after the loop
        // together with that.
        if (k < 5) {
            ASSERT_TRUE(h.runUntil([&] { return g->starsCleanStains == k; }, 0.7));
            EXPECT_LE(stain(k)->getComponent<engine::Image>()->color.a, 0);
        }
    }
    ASSERT_TRUE(h.runUntil([&] { return g->starsCleanStains == 5; }, 0.7));
    EXPECT_EQ(gun->LeftToBeCleaned, "");
    EXPECT_FALSE(gun->IsShown()) << "the fifth star puts the tools away";
    release();
}

TEST_F(GunFixture, TwoStainsUnderTheJetGoLowerNumberFirstOnePerTest) {
    chooseGun(0);
    // Stain 4 is moved beside stain 2, both within reach of one aim.
    const Vec3 two = stain(2)->transform().position();
    // The jet is then aimed halfway, 0.15 from each stain, so neither is favoured by distance and
    // only the number can decide.
    stain(4)->transform().setPosition(two + Vec3{0.3f, 0, 0});
    // The gun is placed directly at the aim point minus the jet's offset, so no travel time blurs
    // the timing below.
    gunObject->transform().setPosition(
        two + Vec3{0.15f, 0, 0} -
        (gun->splash2->transform().position() - gunObject->transform().position()));
    press(grip());  // held still: the gun stays where it is
    h.runFor(0.45);
    EXPECT_FALSE(started(2)) << "the first test comes 0.5 s after the press";
    // Time since the press, roughly: at 0.55 s stain 2 has started, at 1.05 s stain 4 has started
    // and the first star is in, at 1.65 s the second star, and at 2.65 s there are still two.
    h.runFor(0.1);
    EXPECT_TRUE(started(2));
    EXPECT_FALSE(started(4)) << "one stain per test";
    h.runFor(0.5);
    EXPECT_TRUE(started(4));
    EXPECT_EQ(g->starsCleanStains, 1) << "stain 2's star came 0.55 s after its start";
    h.runFor(0.6);
    EXPECT_EQ(g->starsCleanStains, 2);
    h.runFor(1.0);
    EXPECT_EQ(g->starsCleanStains, 2) << "a faded stain is never hit again";
    release();
}

TEST_F(GunFixture, AShortPressTestsNothing) {
    chooseGun(0);
    gunObject->transform().setPosition(
        stain(1)->transform().position() -
        (gun->splash2->transform().position() - gunObject->transform().position()));
    press(grip());
    h.runFor(0.4);
    release();
    // The wait goes well past the 0.5 s mark, so a test left pending by the press would show up
    // here.
    h.runFor(1);
    EXPECT_FALSE(started(1));
}

TEST_F(GunFixture, DestinationLimitsAndTheReleaseHold) {
    chooseGun(0);
    press(grip());
    // Taken off each finger position below, so that the requested destination is exactly the
    // case's own point.
    const Vec3 d = gun->diffPos;
    EXPECT_EQ(d.z, 0);
    struct Case {
        Vec3 at;
        float x, y;
    } moves[] = {{{9, 0, 0}, 8, 0}, {{-4, 1, 0}, -2.5f, 1}, {{1, 5.0f, 0}, 1, 5.0f}};
    // x 9 is held at 8 and x -4 at -2.5, while y 5 lies inside the limits and passes unchanged.
    for (const Case& c : moves) {
        moveTo(c.at - d);
        EXPECT_NEAR(gun->destinationPos.x, c.x, 1e-3);
        EXPECT_NEAR(gun->destinationPos.y, c.y, 1e-3);
    }
    EXPECT_EQ(gunObject->transform().eulerAngles().z, 0) << "the gun does not turn";
    const Vec3 where = gunObject->transform().position();
    // The last move left the destination at y 5, so the release itself has to bring it down to
    // 1.5.
    release();
    EXPECT_NEAR(gun->destinationPos.y, 1.5f, 1e-3) << "released above 1.5";
    // The gun is still on its way when the finger lifts. At 20 units a second a 1/60 s frame
    // covers 0.33, which the 0.4 tolerance allows for.
    h.runFor(0.5);
    EXPECT_NEAR(Vec3::distance(gunObject->transform().position(), where), 0, 0.4f)
        << "it stops where it is (bar the last frame's step)";
    EXPECT_FALSE(Tutorial::bPause);
}

TEST_F(GunFixture, GunSpeedByDistanceInTheWash) {
    chooseGun(0);
    press(grip());
    const Vec3 d = gun->diffPos;
    const float dt = h.frameTime();
    struct Case {
        Vec3 offset;
        float speed;
    } cases[] = {
        {{0.03f, 0, 0}, 0},
        {{-1, 0, 0}, 5},
        {{3, 0, 0}, 0.8f * 3},
        {{-2.1f, 0, 0}, 0.8f * 2.1f},      // past 2.08 it slows down
        {{7.5f, 4.5f, 0}, gun->maxSpeed},  // 8.75 away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        const Vec3 from = gunObject->transform().position();
        // A single-frame move, so the distance covered divided by dt is the speed for that offset.
        // An offset of 3 should give 2.4 units a second.
        moveTo(from + c.offset - d);
        EXPECT_NEAR(Vec3::distance(from, gunObject->transform().position()) / dt, c.speed, 0.05f);
        // Puts the destination on the gun itself, which brings it to rest before the next case
        // measures from there.
        moveTo(gunObject->transform().position() - d);
        h.runFor(0.1);
    }
    release();
}

TEST_F(ToolsFixture, ACarWithoutAStainJobHasNoGun) {
    startWash(0, {}, {"04"});
    // The argument lets the search find switched-off objects, which the gun is expected to be
    // here.
    auto* gun = h.engine().scene().findObjectOfType<WaterGun>(true);
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(active("Tools2/Compressor"));
    EXPECT_EQ(gun->LeftToBeCleaned, "");
}

// Every stain of every car, once the car stands in the bay, lies within the
// gun's reach: the gun is held between x -2.5 and 8 and y -7 and 5.5 while
// pressed, and its jet takes a stain within its hit radius of where it lands.
TEST_F(ToolsFixture, EveryStainOfEveryCarLiesWithinTheGunsReach) {
    // These repeat the gun's own drag limits by hand, so a change to those limits must be made
    // here too.
    constexpr float kLeft = -2.5f, kRight = 8, kBottom = -7, kTop = 5.5f;
    for (int k = 0; k < content::cars::kCarCount; ++k) {
        SCOPED_TRACE("car " + std::to_string(k));
        SelectCar::ActiveItemNo = k + 1;
        ASSERT_TRUE(h.load("Gameplay"));
        h.step();
        // Where the drive-in ends (the stains are placed with the car, hidden or not).
        auto* stager = h.engine().scene().findObjectOfType<MoveVehicle>();
        ASSERT_TRUE(stager && stager->newVehicle && stager->Holder());
        // The car is set down at its final place directly, which spares waiting for the drive-in
        // of each car.
        stager->Holder()->transform().setPosition(stager->carPos);
        auto* gun = h.engine().scene().findObjectOfType<WaterGun>(true);
        ASSERT_NE(gun, nullptr);
        Object* splash = gun->object().find("splash2");
        ASSERT_NE(splash, nullptr);
        const Vec3 jet = splash->transform().position() - gun->transform().position();
        for (int s = 1; s <= 5; ++s) {
            Object* o = stager->newVehicle->find("Mask/Stains/stain" + std::to_string(s));
            ASSERT_NE(o, nullptr);
            const Vec3 stain = o->transform().position();
            // The nearest point the jet can land on.
            const float x = std::clamp(stain.x, kLeft + jet.x, kRight + jet.x);
            const float y = std::clamp(stain.y, kBottom + jet.y, kTop + jet.y);
            // The gun's limits shifted by the jet's offset give the area the jet can cover. With a
            // jet x of -2 that is -4.5 to 6, so a stain at x 7 is clamped to 6 and lies 1 away,
            // which must be less than the hit radius. A stain inside the area has distance 0.
            EXPECT_LT(engine::Vec2::distance({x, y}, stain.xy()), gun->distance)
                << "stain" << s << " at (" << stain.x << ", " << stain.y << ")";
        }
    }
}
