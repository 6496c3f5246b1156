// Tweens the way the scenes start them: moves, scales and turns with easing,
// delays, loops, completion calls, killing and the lifetime of their target.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Easing.h"
#include "tests/anim/AnimTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// SetUp() builds the scene before each test, so a and b are valid from the first line and start at
// the origin with a scale of 1.
class TweensFixture : public ::testing::Test {
protected:
    Harness h{animtest::withAnimation()};
    Object* a = nullptr;
    Object* b = nullptr;

    void SetUp() override { build(); }
    void build() {
        h.build([&](Engine& e) {
            a = &e.scene().createObject("A");
            b = &e.scene().createObject("B");
        });
    }
    // Looked up from the current engine on each call rather than kept, so no reference can outlast
    // the engine it came from.
    Tweens& tweens() { return Animation::of(h.engine()).tweens(); }
};

TEST_F(TweensFixture, PingPongGoesThereAndComesBack) {
    a->transform().setLocalPosition({1, 2, 0});
    int done = 0;
    // Each loop is one pass of a second, so two loops with PingPong make one trip there and back.
    // From 1 to 11 the middle is 6 on both passes, and onComplete fires once, after the second.
    tweens().localMoveX(
        *a, 11, 1,
        {.ease = Ease::Linear, .loops = 2, .loopType = LoopType::PingPong, .onComplete = [&] {
             ++done;
         }});
    h.runFor(0.5);
    EXPECT_NEAR(a->transform().localPosition().x, 6, 0.01);
    h.runFor(0.5);
    EXPECT_NEAR(a->transform().localPosition().x, 11, 0.01);
    h.runFor(0.5);
    EXPECT_NEAR(a->transform().localPosition().x, 6, 0.01) << "on its way back";
    h.runFor(0.6);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 1) << "back at the start";
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens().isTweening(*a));
}

TEST_F(TweensFixture, EndlessPingPongScaleKeepsSwinging) {
    // A loop count of -1 never ends. An odd number of passes finishes at the target scale and an
    // even number back at 1, and the tween stays active throughout.
    tweens().scaleXY(*a, {2, 3}, 0.6f,
                     {.ease = Ease::Linear, .loops = -1, .loopType = LoopType::PingPong});
    h.runFor(0.6 * 7);  // seven passes: ends a forth pass
    EXPECT_NEAR(a->transform().localScale().x, 2, 0.02);
    EXPECT_NEAR(a->transform().localScale().y, 3, 0.03);
    EXPECT_FLOAT_EQ(a->transform().localScale().z, 1) << "z is not part of an x-y scale";
    h.runFor(0.6);
    EXPECT_NEAR(a->transform().localScale().x, 1, 0.02);
    EXPECT_TRUE(tweens().isTweening(*a));
}

TEST_F(TweensFixture, DurationZeroAppliesWithinTheCall) {
    bool done = false;
    // The callback runs before localMoveY() returns, so with a zero duration it must not rely on
    // t, which has not been assigned yet.
    Tween t = tweens().localMoveY(*a, -0.35f, 0, {.onComplete = [&] { done = true; }});
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, -0.35f) << "before any frame";
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweensFixture, KillEndsOnlyTheTargetsTweens) {
    int calls = 0;
    tweens().localMoveX(*a, 10, 1, {.onComplete = [&] { ++calls; }});
    tweens().localRotate(*a, {0, 0, 90}, 1);
    tweens().localMoveX(*b, 10, 1, {.ease = Ease::Linear});
    h.runFor(0.5);
    const Vec3 held = a->transform().localPosition();
    // The result is the number of tweens ended: the move and the turn on a. The move on b is not
    // counted and runs on to its end.
    EXPECT_EQ(tweens().kill(*a), 2);
    h.runFor(1);
    EXPECT_EQ(a->transform().localPosition(), held);
    EXPECT_EQ(calls, 0) << "a killed tween does not complete";
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 10);

    tweens().scale(*a, 4, 1, {.onComplete = [&] { ++calls; }});
    // With complete set, the kill first puts the target at its end value and calls onComplete, all
    // within the call.
    EXPECT_EQ(tweens().kill(*a, /*complete=*/true), 1);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 4);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensFixture, DestroyedTargetEndsItsTweensSilently) {
    bool done = false;
    float last = -1;
    tweens().move(*a, {5, 5, 0}, 1, {.onComplete = [&] { done = true; }});
    // This tween moves nothing on a; the object only decides how long it lives. Its setter must
    // fall silent once a is destroyed.
    tweens().value(*a, 0, 1, 1, [&](float v) { last = v; });
    h.runFor(0.3);
    EXPECT_GT(last, 0);
    h.engine().scene().destroy(*a);
    h.step();  // gone at the end of this frame
    // Read after the frame of the destruction, because the setter may still be called during that
    // frame.
    const float seen = last;
    h.runFor(1.5);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(last, seen);
    EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweensFixture, DelayReadsTheStartWhenItEnds) {
    tweens().localMoveX(*a, 10, 1, {.ease = Ease::Linear, .delay = 0.5f});
    h.runFor(0.25);
    a->transform().setLocalPosition({4, 0, 0});  // moved by someone else while waiting
    h.runFor(0.25);
    EXPECT_NEAR(a->transform().localPosition().x, 4, 0.2);
    h.runFor(0.5);
    // Had the start been read when the tween was created, the halfway value would be 5. Reading it
    // after the delay gives 4 + 6 * 0.5 = 7.
    EXPECT_NEAR(a->transform().localPosition().x, 7, 0.15) << "halfway from 4 to 10";
}

TEST_F(TweensFixture, ManyFullTurnsStayTurns) {
    // Ten turns in 5 seconds make -720 degrees a second, so -1800 at half time. The angles are
    // neither wrapped into one turn nor shortened to the nearest equal rotation, which would leave
    // nothing to turn.
    tweens().localRotate(*a, {0, 0, -360 * 10}, 5, {.ease = Ease::Linear, .relative = true});
    h.runFor(2.5);
    EXPECT_NEAR(a->transform().localEulerAngles().z, -1800, 5);
    h.runFor(3);
    EXPECT_FLOAT_EQ(a->transform().localEulerAngles().z, -3600);
}

TEST_F(TweensFixture, OneAxisMoveLeavesTheOthersToOthers) {
    b->transform().setPosition({0, 1, 0});
    a->setParent(b, false);
    tweens().moveX(*a, 17.62f, 2, {.ease = Ease::Linear});
    h.runFor(1);
    // Changes y in the middle of the tween while keeping its x. The tween must write x alone, or
    // its next frame would undo this.
    a->transform().setPosition({a->transform().position().x, 9, 0});
    h.runFor(1.1);
    EXPECT_NEAR(a->transform().position().x, 17.62f, 1e-3);
    EXPECT_NEAR(a->transform().position().y, 9, 1e-3);
}

TEST_F(TweensFixture, RestartLoopsRunFromTheStartEachPass) {
    // At 1.25 seconds the second pass is a quarter done, so x is 4 * 0.25 = 1. After the third
    // pass the object rests at the target and does not jump back.
    tweens().localMoveX(*a, 4, 1, {.ease = Ease::Linear, .loops = 3});
    h.runFor(1.25);
    EXPECT_NEAR(a->transform().localPosition().x, 1, 0.1);
    h.runFor(2);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 4);
    EXPECT_FALSE(tweens().isTweening(*a));
}

TEST_F(TweensFixture, UnscaledTweensIgnoreTheTimeScale) {
    // A time scale of zero freezes ordinary tweens completely, so only the unscaled one gets
    // anywhere: 0.5 after half a second.
    h.engine().time().timeScale = 0;
    tweens().localMoveX(*a, 1, 1, {.ease = Ease::Linear});
    tweens().localMoveX(*b, 1, 1, {.ease = Ease::Linear, .unscaled = true});
    h.runFor(0.5);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 0);
    EXPECT_NEAR(b->transform().localPosition().x, 0.5, 0.02);
}

TEST_F(TweensFixture, ValueAndColourTweensFeedTheirSetters) {
    Color seen;
    float fill = 0;
    tweens().color(*a, Color::white(), Color{1, 0, 0, 0}, 1, [&](Color c) { seen = c; },
                   {.ease = Ease::Linear});
    // One second is half of this tween's duration, and InQuad squares the progress: 0.5 * 0.5 =
    // 0.25. The colour tween has just reached its end by then.
    tweens().value(*b, 0, 1, 2, [&](float v) { fill = v; }, {.ease = Ease::InQuad});
    h.runFor(1);
    EXPECT_NEAR(seen.g, 0, 1e-4);
    EXPECT_NEAR(seen.a, 0, 1e-4);
    EXPECT_NEAR(fill, 0.25f, 0.02);
}

TEST_F(TweensFixture, ShakeStaysWithinItsStrengthAndEndsAtRest) {
    a->transform().setLocalEulerAngles({0, 0, 30});
    // Strength is set per axis. With only z at 20, x must stay at 0 and z must stay between 10 and
    // 50 around its rest angle of 30.
    tweens().shakeRotation(*a, 0.6f, {.strength = {0, 0, 20}}, {.ease = Ease::Linear});
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        h.step();
        const Vec3 e = a->transform().localEulerAngles();
        EXPECT_FLOAT_EQ(e.x, 0);
        widest = std::max(widest, std::abs(e.z - 30));
        EXPECT_LE(std::abs(e.z - 30), 20.001f);
    }
    EXPECT_GT(widest, 2) << "it did shake";
    h.runFor(0.2);
    // The exact rest angle has to come back, or repeated shakes would slowly turn the object away.
    EXPECT_FLOAT_EQ(a->transform().localEulerAngles().z, 30);
}

TEST_F(TweensFixture, CompletionCallMayStartTheNextTween) {
    // The truck's loop: each move's end starts the next one.
    int legs = 0;
    // The function captures itself and legs by reference, so both must stay in scope for as long
    // as a tween may still call it. The legs end near 0.5, 1.0 and 1.5 seconds, and the third call
    // starts no new move.
    std::function<void()> next = [&] {
        ++legs;
        // Set before the next tween starts, since that tween takes its start from the current
        // position. After the last leg this is where the object stays.
        a->transform().setLocalPosition({-5, 0, 0});
        if (legs < 3) tweens().localMoveX(*a, 5, 0.5f, {.onComplete = next});
    };
    tweens().localMoveX(*a, 5, 0.5f, {.onComplete = next});
    h.runFor(2);
    EXPECT_EQ(legs, 3);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, -5);
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, so a curve is covered only if its value lies between Linear and
    // InOutBounce. One added after InOutBounce needs a new upper limit here.
    for (int i = int(Ease::Linear); i <= int(Ease::InOutBounce); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ease(Ease(i), 0), 0, 1e-5);
        EXPECT_NEAR(ease(Ease(i), 1), 1, 1e-5);
    }
    struct Mid {
        Ease e;
        float at, value;
    };
    // Values worked out from the curve formulas, for example InOutQuad at 0.25 is 2 * 0.25 * 0.25
    // = 0.125, and OutCubic at 0.5 is 1 - 0.5 * 0.5 * 0.5 = 0.875.
    const Mid mids[] = {{Ease::Linear, 0.3f, 0.3f},    {Ease::InQuad, 0.5f, 0.25f},
                        {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
                        {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
                        {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutBounce, 0.5f, 0.765625f}};
    for (const Mid& m : mids) EXPECT_NEAR(ease(m.e, m.at), m.value, 1e-4) << int(m.e);
    // Only the two ends are tied to 0 and 1. In between, a curve may leave that range, so code
    // that uses an eased value cannot assume it stays inside.
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0) << "back pulls away first";
    EXPECT_GT(ease(Ease::OutElastic, 0.2f), 1) << "elastic overshoots";
}

}  // namespace
