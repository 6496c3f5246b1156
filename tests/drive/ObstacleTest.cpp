// Crates crack above 10 and burst above 15 units/s of contact speed, each
// sound once; the toy box also buzzes the phone. A smash zone shows the
// smashed car for 3 s, for the player's car only.
#include <gtest/gtest.h>

#include <string>

#include "drive/BoxCollissio.h"
#include "drive/BoxCollission.h"
#include "drive/CarSmash_Controller.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

// A crate floating at the origin and a ball flying into it from the left;
// nothing falls, so the ball meets the crate at exactly its launch speed.
struct CrateScene {
    // Declared first, so it is destroyed last: the sprite held below is let go while the engine
    // still exists. The raw pointers below belong to this harness's scene and live no longer than
    // it.
    engine::testing::Harness h{drivetest::options()};
    // Kept as the base type, so hit() and the checks serve both kinds of crate.
    BreakableBox* box = nullptr;
    Rigidbody* ball = nullptr;
    AudioSource *crack = nullptr, *blast = nullptr;
    std::shared_ptr<Sprite> cracked;

    // Call once before hit(), which uses the pointers set here. Box is the crate type under test
    // and must derive from BreakableBox.
    template <class Box>
    void build() {
        h.build([&](Engine& e) {
            Scene& s = e.scene();
            Object& prefabs = s.createObject("Prefabs");
            // An inactive parent keeps the effect under it inactive too, so it is only the
            // template handed to the crate.
            prefabs.setActive(false);
            Object& effect = s.createObject("Burst", &prefabs);
            effect.addComponent<ParticleSystem>();
            Object& sounds = s.createObject("Sounds");
            // Makes a sound source whose object and clip share one name, and returns a pointer
            // that the crate and the checks both use.
            auto source = [&](const char* name) {
                auto& a = s.createObject(name, &sounds).addComponent<AudioSource>();
                a.setClip(AudioClip::load(e, std::string("sounds/") + name));
                return &a;
            };
            crack = source("crack");
            blast = source("box_blast");

            Object& crate = s.createObject("Crate");
            auto& rb = crate.addComponent<Rigidbody>();
            rb.setGravityScale(0);
            auto& collider = crate.addComponent<BoxCollider>();
            collider.setSize({0.8f, 0.8f});
            auto& picture = crate.addComponent<SpriteRenderer>(Sprite::load(e, "art/drive/crate"));
            cracked = Sprite::load(e, "art/drive/crate_cracked");
            // Links by hand what the crate works with; the sounds and the effect are created
            // earlier for this reason.
            auto& b = crate.addComponent<Box>();
            b.explossionParticles = &effect;
            b.ScratchSprite = cracked;
            b.Crack = crack;
            b.BoxBlast = blast;
            b.spriteRenderer = &picture;
            b.boxCollider = &collider;
            box = &b;
            ball = &launcher(s);
        });
    }
    // The ball rests where it is put until hit() places it and gives it speed.
    Rigidbody& launcher(Scene& s) {
        Object& o = s.createObject("Ball");
        o.transform().setPosition({-3, 0, 0});
        auto& rb = o.addComponent<Rigidbody>();
        rb.setGravityScale(0);
        rb.setMass(20);
        o.addComponent<CircleCollider>().setRadius(0.3f);
        return rb;
    }
    // Sends the ball in at v (from wherever the crate is) and waits for the hit.
    void hit(float v) {
        // Without this reset, the push of an earlier hit would add to or take from the contact
        // speed, and the limits could not be tested exactly.
        auto* crate = box->getComponent<Rigidbody>();
        crate->setVelocity({0, 0});  // still again after an earlier hit
        crate->setAngularVelocity(0);
        const Vec3 at = box->transform().position();
        // The gap to cross is 2.5 less the ball's radius 0.3 and half the crate 0.4, so 1.8. At
        // speed 10 that takes 0.18 s, well inside the 0.5 s wait below; speeds under 3.6 would not
        // arrive in time.
        ball->transform().setPosition({at.x - 2.5f, at.y, 0});
        ball->setVelocity({v, 0});
        ball->setAngularVelocity(0);
        const Vec2 before = crate->velocity();
        // Contact shows either as a burst or as a jolt to the crate. A miss isn't reported here,
        // only by the checks that follow.
        h.runUntil([&] { return burst() || (crate->velocity() - before).length() > 0.1f; }, 0.5);
    }
    bool cracks() const { return box->spriteRenderer->sprite == cracked; }
    // The crate switches its collider off on bursting and on again within a second, so this holds
    // only soon after the hit.
    bool burst() const { return !box->boxCollider->enabled(); }
};

// What one speed must lead to. The two results exclude each other: a crate that bursts at once
// never shows the cracked picture.
struct HitCase {
    float speed;
    bool cracks, bursts;
};

template <class Box>
void hitAtEachSpeed(bool buzzes) {
    // Both limits are strict: 10 is not above 10, so nothing happens; 15 is above 10 but not above
    // 15, so it cracks; 15.01 is just over and bursts.
    for (const HitCase c :
         {HitCase{10, false, false}, HitCase{15, true, false}, HitCase{15.01f, false, true}}) {
        // A new scene for each speed, so that no crack, playing sound or counted vibration carries
        // over.
        CrateScene s;
        s.build<Box>();
        s.hit(c.speed);
        EXPECT_EQ(s.cracks(), c.cracks) << c.speed;
        EXPECT_EQ(s.crack->isPlaying(), c.cracks) << c.speed;
        EXPECT_EQ(s.burst(), c.bursts) << c.speed;
        EXPECT_EQ(s.blast->isPlaying(), c.bursts) << c.speed;
        // Reads as (buzzes && c.bursts) ? 1 : 0, so a crack alone must not buzz even for the toy
        // box.
        EXPECT_EQ(s.h.engine().services().vibrations, buzzes && c.bursts ? 1 : 0) << c.speed;
        if (!c.bursts) continue;
        EXPECT_FALSE(s.box->spriteRenderer->enabled()) << "gone from sight at once";
        EXPECT_NE(s.h.find("Burst"), nullptr) << "the burst effect plays where it was";
        // This helper object lasts only as long as the burst: it is gone again a second later.
        EXPECT_NE(s.h.find("temp"), nullptr);
        s.h.runFor(1);
        EXPECT_FALSE(s.box->object().activeSelf()) << "off the track a second later";
        // Picture and collider are back on while the object itself is off, so switching the object
        // on is enough to bring the crate back.
        EXPECT_TRUE(s.box->spriteRenderer->enabled());
        EXPECT_TRUE(s.box->boxCollider->enabled());
        EXPECT_EQ(s.h.find("temp"), nullptr);
    }
}

TEST(Crate, HitsAt10And15And15Point01) {
    hitAtEachSpeed<BoxCollissio>(false);
}

TEST(ToyBox, HitsAt10And15And15Point01AndABurstBuzzes) {
    hitAtEachSpeed<BoxCollission>(true);
}

TEST(ToyBox, ThePhoneStaysStillWhenVibrationIsOff) {
    CrateScene s;
    // In this pref 1 stands for off. Speed 20 is far above the limit, so the burst is certain and
    // only the buzz is in question.
    s.h.engine().prefs().setInt("Vibration", 1);
    s.build<BoxCollission>();
    s.hit(20);
    EXPECT_TRUE(s.burst());
    EXPECT_EQ(s.h.engine().services().vibrations, 0);
}

TEST(Crate, CrackedThenBurstPlaysEachSoundOnce) {
    CrateScene s;
    s.build<BoxCollissio>();
    s.hit(12);
    ASSERT_TRUE(s.cracks());
    ASSERT_TRUE(s.crack->isPlaying());
    // Stopped by hand, so that a crack heard after the next hit could only have been started by
    // it.
    s.crack->stop();
    s.hit(13);
    EXPECT_TRUE(s.cracks());
    EXPECT_FALSE(s.crack->isPlaying()) << "it cracks again, in silence";
    // A crate already cracked must still burst, and with its sound.
    s.hit(20);
    ASSERT_TRUE(s.burst());
    EXPECT_TRUE(s.blast->isPlaying());
}

// The first smash zone of track 1 stands just ahead of the start.
class SmashZone : public ::testing::Test {
protected:
    drivetest::Drive d;
    CarSmash_Controller* zone = nullptr;
    // If a check fails here, the test framework skips the test body, so the tests can use zone
    // without looking at it again.
    void SetUp() override {
        ASSERT_TRUE(d.load(0, 1));
        zone = d.h.component<CarSmash_Controller>("Level_1/SmashZone1");
        ASSERT_NE(zone, nullptr);
        d.h.runFor(0.4);
    }
    // Car[0] is the whole car and Car[1] the smashed one. Both are checked, because exactly one of
    // them should show.
    bool smashed() { return zone->Car[1]->activeSelf() && !zone->Car[0]->activeSelf(); }
};

TEST_F(SmashZone, SomethingElseThanTheCarDoesNothing) {
    // A crate of the track pushed through the zone.
    Object* crate = d.h.find("Level_1/Crate");
    ASSERT_NE(crate, nullptr);
    // Puts the crate inside the zone; half a second of physics then gives the zone the chance to
    // react to it.
    crate->transform().setPosition(zone->transform().position() + Vec3{0, 0.6f, 0});
    d.h.runFor(0.5);
    EXPECT_FALSE(smashed());
    EXPECT_TRUE(zone->armed());
    EXPECT_EQ(d.e().services().vibrations, 0);
}

TEST_F(SmashZone, TheCarSmashesItForThreeSeconds) {
    // The pedal is never released, so the car drives on out of the zone while it is smashed.
    d.press(drivetest::kGas);
    ASSERT_TRUE(d.h.runUntil([&] { return smashed(); }, 5));
    EXPECT_FALSE(zone->armed());
    // With its collider off, the zone can't be set off again by the same pass, which is why
    // exactly one vibration is expected.
    EXPECT_FALSE(zone->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(d.e().services().vibrations, 1);
    EXPECT_TRUE(zone->Smoke->isPlaying());
    EXPECT_TRUE(zone->CrackSound->isPlaying());
    EXPECT_TRUE(zone->CarFinish->activeSelf());
    // Counted from the frame in which the smash was seen, so by now the three seconds are over and
    // everything must be back as before.
    d.h.runFor(3);
    EXPECT_FALSE(smashed());
    EXPECT_TRUE(zone->Car[0]->activeSelf());
    EXPECT_TRUE(zone->armed()) << "it can smash again on a later pass";
    EXPECT_TRUE(zone->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(zone->CarFinish->activeSelf());
}

}  // namespace
