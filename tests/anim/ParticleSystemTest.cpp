// Particle effects as the wash and the mini-games drive them: held still by a
// simulation, played, stopped, emission switched, bursts, and repeatable
// random choices.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleSystem.h"
#include "tests/anim/AnimTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// A quiet effect: nothing plays by itself unless a test says so.
ParticleSystem& addEffect(Engine& e, const std::string& name, Object* parent = nullptr) {
    Object& o = e.scene().createObject(name, parent);
    auto& ps = o.addComponent<ParticleSystem>();
    // Both defaults are set before a test's own settings run, so a test can override either one.
    // With the rate at zero, a test that sets only bursts can check exact particle counts.
    ps.main.playOnAwake = false;
    ps.emission.rateOverTime = 0;
    return ps;
}

// Most tests make their scene through build(), and ps stays null until then. Tests that need two
// effects call h.build() themselves and set ps inside it.
class ParticleFixture : public ::testing::Test {
protected:
    Harness h{animtest::withAnimation()};
    ParticleSystem* ps = nullptr;

    // The configure callback runs while the scene is being built, before any frame. Each call
    // points ps at a newly created effect, which the table-driven tests need after h.restart().
    void build(const std::function<void(ParticleSystem&)>& configure) {
        h.build([&](Engine& e) {
            ps = &addEffect(e, "Effect");
            configure(*ps);
        });
    }
    // Returns copies, so a saved result keeps the old positions while the particles themselves
    // move on.
    std::vector<Vec3> positions() const {
        std::vector<Vec3> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        return out;
    }
};

TEST_F(ParticleFixture, SimulatedEffectStaysStillUntilPlayed) {
    build([](ParticleSystem& p) {
        // A speed range and some gravity give the particles a reason to move, so a pause that did
        // not hold would show in their positions.
        p.main.startSpeed = {1, 3};
        p.main.gravityModifier = 0.5f;
        p.emission.bursts = {{.time = 0, .count = 20}};
    });
    // The 0.05 seconds reach past time 0, so the burst has fired when the call returns, and the
    // effect is then left paused rather than playing.
    ps->simulate(0.05f, /*withChildren=*/false);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    ASSERT_EQ(ps->particleCount(), 20);
    const auto still = positions();
    h.runFor(1);
    EXPECT_EQ(positions(), still) << "a paused effect does not move";

    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    h.step(3);
    // The count is still 20 and not 40: play() carries on from the simulated state and does not
    // fire the time-0 burst again on top of it.
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_NE(positions(), still);
}

TEST_F(ParticleFixture, SimulateMovesParticlesAsPlayingWould) {
    build([](ParticleSystem& p) {
        p.main.startSpeed = 2;
        p.shape.type = ParticleShape::Cone;
        // With no angle and no radius the cone shrinks to a line from the origin along z, so z is
        // simply speed times time: 2 * 0.5 = 1.
        p.shape.angle = 0;
        p.shape.radius = 0;
        p.emission.bursts = {{.time = 0, .count = 1}};
    });
    ps->simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].position.z, 1, 1e-3) << "half a second at 2 along the cone";
    // If this call carried on from the first one, z would be 1.2. Starting over gives 2 * 0.1 =
    // 0.2.
    ps->simulate(0.1f);  // restarts
    EXPECT_NEAR(ps->particles()[0].position.z, 0.2, 1e-3);
}

TEST_F(ParticleFixture, EmissionOffStopsNewParticlesOnly) {
    build([](ParticleSystem& p) {
        p.main.startLifetime = 0.5f;
        p.emission.rateOverTime = 60;
    });
    ps->play();
    h.runFor(1);
    // The count levels off at rate times lifetime, 60 * 0.5 = 30. The tolerance covers births and
    // deaths that fall on either side of a frame.
    EXPECT_NEAR(ps->particleCount(), 30, 2) << "a half-second life at 60 a second";
    ps->emission.enabled = false;
    h.step(2);
    const int before = ps->particleCount();
    h.step();
    EXPECT_LT(ps->particleCount(), before) << "the living ones still die";
    // Longer than the 0.5 second lifetime, so even the last particle emitted before the switch has
    // died.
    h.runFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "switching emission off does not stop the effect";
    // No play() is needed here: the effect was still playing, so new particles appear as soon as
    // emission is back on.
    ps->emission.enabled = true;
    h.runFor(0.2);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleFixture, BurstsEmitTheirCountAtTheirTime) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        bool looping;
        std::vector<std::pair<double, int>> counts;  // after so many seconds, so many particles
    };
    // The times in counts are measured from play(), and the counts are totals because nothing dies
    // within the 10 second lifetime. In the second case the bursts of 10 fall at 0.5, 0.6 and 0.7,
    // so samples between them read 15, 25 and 35. In the looping case the burst at 0.1 returns at
    // 1.1 and 2.1, so 1.05 still reads 4, 1.15 reads 8 and 2.15 reads 12.
    const Case cases[] = {
        {"one at the start", {{.time = 0, .count = 30}}, false, {{0.02, 30}, {1.5, 30}}},
        {"later and repeated",
         {{.time = 0, .count = 5}, {.time = 0.5f, .count = 10, .cycles = 3, .interval = 0.1f}},
         false,
         {{0.4, 5}, {0.55, 15}, {0.65, 25}, {0.75, 35}, {1.8, 35}}},
        {"again every cycle",
         {{.time = 0.1f, .count = 4}},
         true,
         {{0.2, 4}, {1.05, 4}, {1.15, 8}, {2.15, 12}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a fresh engine. The ps of the case before belongs to the old scene
        // and must not be used until build() has set it again.
        h.restart();
        build([&](ParticleSystem& p) {
            p.main.duration = 1;
            p.main.looping = k.looping;
            p.main.startLifetime = 10;
            p.emission.bursts = k.bursts;
        });
        ps->play();
        double elapsed = 0;
        for (auto [at, count] : k.counts) {
            // runFor() takes a span while the table holds absolute times, so only the difference
            // is run: from 0.4 to 0.55 is 0.15 seconds.
            h.runFor(at - elapsed);
            elapsed = at;
            EXPECT_EQ(ps->particleCount(), count) << "at " << at << " s";
        }
    }
}

TEST_F(ParticleFixture, SameSeedSameParticlesOtherSeedOthers) {
    // Each run has a harness of its own, so the seed is the one thing that differs between runs.
    // The result is a flat list of four floats per particle, covering position, size and colour,
    // each of which draws on a random choice.
    auto run = [](uint32_t seed) {
        Harness local(animtest::withAnimation(seed));
        ParticleSystem* p = nullptr;
        local.build([&](Engine& e) {
            p = &addEffect(e, "Sparkles");
            p->main.startSpeed = {0.5f, 4};
            p->main.startSize = {0.1f, 0.4f};
            p->main.startColor = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
            p->shape.type = ParticleShape::Circle;
            p->emission.rateOverTime = 40;
        });
        p->play();
        local.runFor(0.5);
        std::vector<float> trace;
        for (const Particle& q : p->particles())
            trace.insert(trace.end(), {q.position.x, q.position.y, q.size, q.color.r});
        return trace;
    };
    const auto first = run(7);
    // Two empty traces would compare equal, so without this check the repeatability test could
    // pass with no particles at all.
    ASSERT_FALSE(first.empty());
    // The floats are compared exactly, with no tolerance: the same seed has to give the same
    // values and the same particle order.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleFixture, StopLetsParticlesLiveOutOrClearsThem) {
    build([](ParticleSystem& p) {
        p.main.startLifetime = 0.5f;
        p.emission.rateOverTime = 40;
    });
    ps->play();
    // Shorter than the 0.5 second lifetime, so everything emitted so far, about 40 * 0.3 = 12
    // particles, is still alive when the effect is stopped.
    h.runFor(0.3);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    // Without arguments stop() ends emission but keeps the living particles. The effect counts as
    // alive until they are gone, and is expected to be stopped after that.
    ps->stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive());
    h.step();
    EXPECT_LE(ps->particleCount(), alive);
    h.runFor(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->play();
    h.runFor(0.3);
    ps->stop(true, StopBehavior::StopEmittingAndClear);
    // Checked without a step in between: the clearing happens within the call, not at the next
    // frame.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, StopThenPlayBurstsAgain) {
    // The five-star finish: stop the effect and play it again at once.
    build([](ParticleSystem& p) {
        p.main.looping = false;
        p.main.duration = 1;
        // Long enough for the first 12 particles to outlive the restart. stop() leaves them in
        // place and play() begins again at time 0, so the second burst brings the count to 12 + 12
        // = 24.
        p.main.startLifetime = 3;
        p.emission.bursts = {{.time = 0, .count = 12}};
    });
    ps->play();
    h.step();
    ASSERT_EQ(ps->particleCount(), 12);
    ps->stop();
    ps->play();
    h.step();
    EXPECT_EQ(ps->particleCount(), 24);
}

TEST_F(ParticleFixture, NonLoopingEffectEndsByItself) {
    build([](ParticleSystem& p) {
        p.main.looping = false;
        p.main.duration = 0.5f;
        p.main.startLifetime = 0.3f;
        p.emission.rateOverTime = 30;
    });
    ps->play();
    // The samples fall at 0.4, 0.6 and 1.0 seconds. Emission ends at 0.5, but a particle born just
    // before that lives until about 0.8, so at 0.6 the effect still plays without emitting. At 1.0
    // the last one is gone and the effect has stopped by itself.
    h.runFor(0.4);
    EXPECT_TRUE(ps->isEmitting());
    h.runFor(0.2);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    h.runFor(0.4);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, MaxParticlesCapsTheCount) {
    build([](ParticleSystem& p) {
        p.main.maxParticles = 25;
        // The burst asks for four times the cap. The part that does not fit is dropped, leaving
        // 25.
        p.emission.bursts = {{.time = 0, .count = 100}};
    });
    ps->play();
    h.step();
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleFixture, LocalParticlesFollowTheObjectWorldOnesStay) {
    ParticleSystem* world = nullptr;
    h.build([&](Engine& e) {
        for (auto space : {SimulationSpace::Local, SimulationSpace::World}) {
            auto& p = addEffect(e, space == SimulationSpace::Local ? "Local" : "World");
            // With no speed and a point shape each particle stays exactly where it was emitted, so
            // the positions below can be compared without a tolerance.
            p.main.startSpeed = 0;
            p.main.simulationSpace = space;
            p.shape.type = ParticleShape::Point;
            p.emission.bursts = {{.time = 0, .count = 1}};
            (space == SimulationSpace::Local ? ps : world) = &p;
        }
    });
    for (ParticleSystem* p : {ps, world}) {
        // Moved before play(), so both effects emit at (2, 1, 0). The later move to (7, -3, 0)
        // then separates the two spaces.
        p->transform().setPosition({2, 1, 0});
        p->play();
    }
    h.step();
    for (ParticleSystem* p : {ps, world}) p->transform().setPosition({7, -3, 0});
    h.step();
    // worldPosition() takes the simulation space into account: the local particle is carried along
    // with its object, while the world one keeps the place where it was emitted.
    EXPECT_EQ(ps->worldPosition(ps->particles()[0]), (Vec3{7, -3, 0}));
    EXPECT_EQ(world->worldPosition(world->particles()[0]), (Vec3{2, 1, 0}));
}

TEST_F(ParticleFixture, GravityPullsDownAndColourAndSizeFollowTheLife) {
    build([](ParticleSystem& p) {
        p.main.startSpeed = 0;
        // The check after one second is half way through this life: alpha has gone from 1 to 0.5,
        // and the size factor from 1 to 2, which makes 0.5 * 2 = 1.
        p.main.startLifetime = 2;
        p.main.startSize = 0.5f;
        p.main.gravityModifier = 1;
        p.shape.type = ParticleShape::Point;
        p.colorOverLifetime = {.enabled = true,
                               .color = Gradient(Color::white(), Color{1, 1, 1, 0})};
        p.sizeOverLifetime = {.enabled = true, .size = AnimationCurve({{0, 1}, {1, 3}})};
        p.emission.bursts = {{.time = 0, .count = 1}};
    });
    ps->play();
    h.runFor(1);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // The wide tolerance leaves room for the error of adding up the fall frame by frame; the exact
    // value is -4.905.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2) << "a second of free fall";
    EXPECT_NEAR(p.position.x, 0, 1e-5);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02);
    EXPECT_NEAR(p.size, 1.0f, 0.02) << "half way from 1x to 3x of 0.5";
}

TEST_F(ParticleFixture, ShapesPlaceAndAimTheirParticles) {
    struct Case {
        const char* name;
        ParticleShapeSettings shape;
        std::function<void(const Particle&)> check;
    };
    const Case cases[] = {
        {"circle rim",
         {.type = ParticleShape::Circle, .radius = 2, .radiusThickness = 0},
         [](const Particle& p) {
             EXPECT_NEAR(p.position.xy().length(), 2, 1e-3);
             // The dot product of two unit vectors is 1 only when they point the same way, so this
             // checks that rim particles fly straight outwards.
             EXPECT_NEAR(Vec2::dot(p.position.xy().normalized(), p.velocity.xy().normalized()), 1,
                         1e-3);
         }},
        {"narrow cone",
         {.type = ParticleShape::Cone, .angle = 0, .radius = 0},
         [](const Particle& p) {
             EXPECT_NEAR(p.velocity.x, 0, 1e-4);
             EXPECT_NEAR(p.velocity.z, 1, 1e-4);
         }},
        {"cone turned up",
         {.type = ParticleShape::Cone, .angle = 0, .radius = 0, .rotation = {-90, 0, 0}},
         [](const Particle& p) {
             // Turning by -90 degrees about x takes the cone's z axis to y, so the speed of 1
             // appears in y and leaves z.
             EXPECT_NEAR(p.velocity.y, 1, 1e-4);
             EXPECT_NEAR(p.velocity.z, 0, 1e-4);
         }},
        {"wide cone",
         {.type = ParticleShape::Cone, .angle = 30, .radius = 0},
         [](const Particle& p) { EXPECT_GE(p.velocity.z, std::cos(30 * kDeg2Rad) - 1e-4); }},
        {"box",
         {.type = ParticleShape::Box, .boxSize = {4, 2, 0}},
         [](const Particle& p) {
             // boxSize holds full lengths, so the limits are half of them, 2 and 1. The extra
             // 0.0001 is the distance covered during the short simulation below.
             EXPECT_LE(std::abs(p.position.x), 2.0001f);
             EXPECT_LE(std::abs(p.position.y), 1.0001f);
         }},
        {"point",
         {.type = ParticleShape::Point},
         [](const Particle& p) {
             EXPECT_LT(p.position.length(), 1e-3f);
             EXPECT_NEAR(p.velocity.xy().length(), 1, 1e-4);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        h.restart();
        build([&](ParticleSystem& p) {
            p.main.startSpeed = 1;
            p.shape = k.shape;
            p.emission.bursts = {{.time = 0, .count = 50}};
        });
        // At speed 1 this span moves a particle by only 0.0001, so the checks see the positions
        // practically as the shape placed them, while the time-0 burst has already fired.
        ps->simulate(1e-4f, false, true, /*fixedTimeStep=*/false);
        ASSERT_EQ(ps->particleCount(), 50);
        for (const Particle& p : ps->particles()) k.check(p);
    }
}

TEST_F(ParticleFixture, ChildrenFollowUnlessLeftOut) {
    ParticleSystem* child = nullptr;
    h.build([&](Engine& e) {
        ps = &addEffect(e, "Leaves");
        child = &addEffect(e, "Dust", &ps->object());
        for (ParticleSystem* p : {ps, child}) p->emission.bursts = {{.time = 0, .count = 3}};
    });
    ps->simulate(0.05f, /*withChildren=*/false);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(child->isStopped());
    EXPECT_EQ(child->particleCount(), 0);
    // play() and pause() reach the children by default. The parent resumes from its pause, while
    // the child, left out of simulate(), starts from the beginning and fires its own burst.
    ps->play();
    h.step();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 3);
    ps->pause();
    EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleFixture, HidingClearsAndShowingReplays) {
    build([](ParticleSystem& p) {
        p.main.playOnAwake = true;
        p.emission.bursts = {{.time = 0, .count = 8}};
    });
    ps->play();
    h.step();
    ASSERT_EQ(ps->particleCount(), 8);
    ps->object().setActive(false);
    // Hiding takes effect at once, with no step in between: the particles are gone and the effect
    // is stopped.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->object().setActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake again";
    h.step();
    // Eight again, so showing the object restarts the effect from time 0 and its burst fires anew.
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleFixture, CopiedEffectStartsOwnLife) {
    build([](ParticleSystem& p) {
        p.main.startColor = Color{1, 0, 0, 1};
        p.emission.bursts = {{.time = 0, .count = 5}};
    });
    ps->play();
    h.step();
    Object& copy = h.engine().scene().instantiate(ps->object());
    auto* hit = copy.getComponent<ParticleSystem>();
    // The copy takes over the settings but not the running state: the source has five living
    // particles at this moment and the copy has none.
    EXPECT_EQ(hit->particleCount(), 0);
    EXPECT_TRUE(hit->isStopped());
    hit->main.startColor = Color{0, 1, 0, 1};  // a balloon's own burst colour
    hit->play();
    h.step();
    ASSERT_EQ(hit->particleCount(), 5);
    EXPECT_EQ(hit->particles()[0].color, (Color{0, 1, 0, 1}));
    // The copy's settings are its own, so the new colour does not reach the source.
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 0, 0, 1}));
}

}  // namespace
