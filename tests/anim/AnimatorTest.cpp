// The animator as scenes use it: parameters, transitions, clips keying an
// object and its children, cross-fades and animation events.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "tests/anim/AnimTestSupport.h"

using namespace engine;
using animtest::EventProbe;
using engine::testing::Harness;

namespace {

// Returns a fresh clip by value, so the keys and events can be chained straight onto the call that
// adds the state.
AnimationClip clip(const std::string& name, bool loop = false) {
    return AnimationClip(name, loop);
}

// An object "Button" with a child "Icon", an animator and an event probe.
class AnimatorFixture : public ::testing::Test {
protected:
    Harness h{animtest::withAnimation()};
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
    Object* button = nullptr;
    Object* icon = nullptr;

    // Sets the four pointers anew, so a test that calls h.restart() must build again before using
    // them. The animator sits on "Button", which makes the path "" in a clip mean the button
    // itself and "Icon" its child.
    void build(std::shared_ptr<AnimatorController> controller) {
        h.build([&](Engine& e) {
            button = &e.scene().createObject("Button");
            icon = &e.scene().createObject("Icon", button);
            animator = &button->addComponent<Animator>(controller);
            probe = &button->addComponent<EventProbe>();
        });
    }
    double now() { return h.engine().time().time; }
};

TEST_F(AnimatorFixture, TriggerStartsItsTransitionExactlyOnce) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Glow");
    // Idle has no clip. The scale of 1 checked at the end therefore comes from the animator
    // putting back the button's own value; the last key of Glow would have left it at 1.2.
    c->addState("Idle");
    c->addState("Glow", clip("glow")
                            .scale("", {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}})
                            .event(0, "Note", std::string("glow")));
    c->addTransition("Idle", "Glow", {.conditions = {Condition::trigger("Glow")}});
    c->addTransition("Glow", "Idle", {.hasExitTime = true, .exitTime = 1});
    build(c);
    h.step(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->setTrigger("Glow");
    EXPECT_TRUE(animator->getTrigger("Glow"));
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Glow");
    EXPECT_FALSE(animator->getTrigger("Glow")) << "the transition consumes its trigger";

    // Two seconds are four times the length of the 0.5 s clip. A trigger that stayed set would
    // send Idle back into Glow and add a second "glow" note.
    h.runFor(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(probe->notes, std::vector<std::string>{"glow"}) << "Glow was entered once";
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1) << "Idle puts the scale back";
}

TEST_F(AnimatorFixture, TriggerWaitsForAStateThatUsesItAndCanBeReset) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("moveStart");
    c->addState("Hidden", clip("hidden").setLength(0.5f));
    c->addState("Ready");
    c->addState("Pointing");
    // The exit time counts clip lengths, not seconds: with a clip of 0.5 s and an exit time of 1,
    // Hidden ends after 0.5 s. That is why running 0.6 s is enough to pass through Ready, where
    // the waiting trigger is used.
    c->addTransition("Hidden", "Ready", {.hasExitTime = true, .exitTime = 1});
    c->addTransition("Ready", "Pointing", {.conditions = {Condition::trigger("moveStart")}});
    build(c);
    h.step();
    animator->setTrigger("moveStart");  // Hidden has no use for it yet
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    EXPECT_TRUE(animator->getTrigger("moveStart"));
    h.runFor(0.6);
    EXPECT_EQ(animator->currentStateName(), "Pointing");

    h.restart();
    build(c);
    h.step();
    animator->setTrigger("moveStart");
    // The start is the same as in the first half, so the reset alone keeps the animator in Ready
    // once Hidden has ended.
    animator->resetTrigger("moveStart");
    h.runFor(1);
    EXPECT_EQ(animator->currentStateName(), "Ready");
}

TEST_F(AnimatorFixture, AnimationEventCallsItsMethodAtItsTime) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Pump", clip("pump", /*loop=*/true).setLength(1).event(0.5f, "Hit"));
    build(c);
    h.step();  // the first frame binds and enters the state at time 0
    const double start = now() - h.frameTime();
    h.runFor(2.6);
    ASSERT_EQ(probe->hits.size(), 3u) << "at 0.5, 1.5 and 2.5 s of a looping clip";
    for (size_t i = 0; i < probe->hits.size(); ++i) {
        // An event fires on the frame that passes it, so a hit may come up to one frame after it
        // is due. For i = 1 the window opens at start + 1.5 s and closes one frame later; the 1e-4
        // on both sides absorbs rounding.
        const double due = start + 0.5 + double(i);
        EXPECT_GE(probe->hits[i], due - 1e-4);
        EXPECT_LT(probe->hits[i], due + h.frameTime() + 1e-4);
    }
}

TEST_F(AnimatorFixture, EventWithAnArgumentReachesTheMethod) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Open", clip("open").setLength(0.3f).event(0.2f, "Note", std::string("opened")));
    build(c);
    h.runFor(0.1);
    EXPECT_TRUE(probe->notes.empty());
    // By now 0.6 s have passed, twice the clip's length. Had the clip looped, the event would have
    // come at 0.2 s and again at 0.5 s, giving two notes.
    h.runFor(0.5);
    EXPECT_EQ(probe->notes, std::vector<std::string>{"opened"})
        << "a clip that does not loop calls once";
}

TEST_F(AnimatorFixture, ClipKeysChildPropertiesLinearlyAndInSteps) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Run", clip("run")
                           .position("Icon", {{0, {0, 0, 0}}, {1, {10, 4, 0}}})
                           .curve("Icon", "rotation.z", AnimationCurve({{0, 0}, {1, -720}}))
                           .active("Icon", {{0, true}, {0.5f, false}, {0.75f, true}}));
    build(c);
    // One sample time with the values expected there. Position and rotation are linear: at 0.25 s
    // x is 10 * 0.25 = 2.5 and z is -720 * 0.25 = -180. The active flag holds its last key, so at
    // 0.6 s it is still the false set at 0.5 s. The row at 1.5 s lies past the end, where a clip
    // that does not loop keeps its last keys.
    struct Row {
        double at;
        float x, y, z;
        bool active;
    };
    // Sampled after the frame that reaches each time; one frame is 1/60 s.
    const Row rows[] = {{0.25, 2.5f, 1.f, -180, true},
                        {0.6, 6.f, 2.4f, -432, false},
                        {0.9, 9.f, 3.6f, -648, true},
                        {1.5, 10.f, 4.f, -720, true}};
    h.step();  // time 0 of the state
    for (const Row& r : rows) {
        // The clip is 1 s long, so this offset means the same in seconds and in clip lengths.
        animator->play("Run", float(r.at));
        // With time running, the step would add 1/60 s and move x from 2.5 to about 2.67, far
        // outside the tolerance of 1e-4.
        h.engine().time().timeScale = 0;  // samples exactly at r.at
        h.step();
        h.engine().time().timeScale = 1;
        SCOPED_TRACE(r.at);
        EXPECT_NEAR(icon->transform().localPosition().x, r.x, 1e-4);
        EXPECT_NEAR(icon->transform().localPosition().y, r.y, 1e-4);
        // The angle is compared as keyed, so folding -432 or -720 into a single turn would fail
        // here.
        EXPECT_NEAR(icon->transform().localEulerAngles().z, r.z, 1e-2);
        EXPECT_EQ(icon->activeSelf(), r.active);
    }
}

TEST_F(AnimatorFixture, ConditionsCompareParameters) {
    struct Case {
        const char* name;
        Condition condition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // The comparisons are strict: 0.5 is not greater than 0.5, and that case must stay in A.
    const Case cases[] = {
        {"bool true", Condition::isTrue("b"), [](Animator& a) { a.setBool("b", true); }, true},
        {"bool still false", Condition::isTrue("b"), [](Animator&) {}, false},
        {"bool false", Condition::isFalse("b"), [](Animator&) {}, true},
        {"int equals", Condition::equals("n", 3), [](Animator& a) { a.setInteger("n", 3); }, true},
        {"int differs", Condition::equals("n", 3), [](Animator& a) { a.setInteger("n", 2); },
         false},
        {"int not equal", Condition::notEqual("n", 3), [](Animator& a) { a.setInteger("n", 4); },
         true},
        {"float greater", Condition::greater("f", 0.5f), [](Animator& a) { a.setFloat("f", 0.6f); },
         true},
        {"float not greater", Condition::greater("f", 0.5f),
         [](Animator& a) { a.setFloat("f", 0.5f); }, false},
        {"float less", Condition::less("f", 0.5f), [](Animator& a) { a.setFloat("f", -1); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = std::make_shared<AnimatorController>();
        // All three parameters are declared for every case, so a case can use whichever its
        // condition names. Building anew each time keeps a value set by one case out of the next.
        c->addBool("b");
        c->addInt("n");
        c->addFloat("f", 1);
        c->addState("A");
        c->addState("B");
        c->addTransition("A", "B", {.conditions = {k.condition}});
        h.restart();
        build(c);
        // The default of "f" is 1, so "less" needs its value set first.
        if (k.condition.mode == ConditionMode::Less || k.condition.mode == ConditionMode::Greater)
            animator->setFloat("f", 0);
        // A condition that already holds, such as "bool false", moves the animator in this step.
        // There is no transition back from B, so it is still there at the check. Left at its
        // default of 1, "f" would pass "greater than 0.5" here, before the case had set its own
        // value.
        h.step();
        k.set(*animator);
        h.step();
        EXPECT_EQ(animator->currentStateName(), k.moves ? "B" : "A");
    }
}

TEST_F(AnimatorFixture, ParametersReadBackAndUnknownNamesOnlyWarn) {
    auto c = std::make_shared<AnimatorController>();
    // The defaults differ from false and zero, so a default lost on the way to the animator would
    // show.
    c->addBool("bClean", true);
    c->addInt("count", 7);
    c->addFloat("speed", 0.5f);
    c->addState("A");
    build(c);
    EXPECT_TRUE(animator->getBool("bClean"));
    EXPECT_EQ(animator->getInteger("count"), 7);
    EXPECT_FLOAT_EQ(animator->getFloat("speed"), 0.5f);
    animator->setBool("bClean", false);
    animator->setInteger("count", -2);
    animator->setFloat("speed", 2.5f);
    EXPECT_FALSE(animator->getBool("bClean"));
    EXPECT_EQ(animator->getInteger("count"), -2);
    EXPECT_FLOAT_EQ(animator->getFloat("speed"), 2.5f);
    EXPECT_FALSE(animator->hasParameter("Glow"));
    animator->setTrigger("Glow");
    EXPECT_TRUE(h.log().contains("parameter \"Glow\" does not exist"));
}

TEST_F(AnimatorFixture, CrossFadeBlendsTheKeyedValues) {
    // Both clips hold a single constant scale, so the value seen during the fade depends on the
    // fade's weight alone. Halfway it is 1 + (3 - 1) * 0.5 = 2, and the tolerance of 0.05 leaves
    // room for one frame, which changes it by about 0.033.
    auto c = std::make_shared<AnimatorController>();
    c->addState("Next", clip("next").scale("Icon", {{0, {1, 1, 1}}}));
    c->addState("Prev", clip("prev").scale("Icon", {{0, {3, 3, 1}}}));
    build(c);
    h.step();
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);
    animator->crossFade("Prev", 1.f);
    h.runFor(0.5);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextStateName(), "Prev");
    EXPECT_NEAR(icon->transform().localScale().x, 2, 0.05);
    h.runFor(0.6);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentStateName(), "Prev");
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 3);
}

TEST_F(AnimatorFixture, TransitionDurationFadesAndExitTimeWaits) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("In", clip("in").position("", {{0, {0, 0, 0}}}).setLength(1));
    c->addState("Out", clip("out").position("", {{0, {8, 0, 0}}}));
    // In is left at 0.5 s and the fade lasts until 0.9 s. The checks fall at 0.45 s, before it; at
    // 0.7 s, halfway, where x is 8 * 0.5 = 4; and at 1 s, after it. One frame of the fade moves x
    // by about 0.33, which the tolerance of 0.5 covers.
    c->addTransition("In", "Out", {.hasExitTime = true, .exitTime = 0.5f, .duration = 0.4f});
    build(c);
    h.runFor(0.45);
    EXPECT_EQ(animator->currentStateName(), "In");
    EXPECT_FALSE(animator->isInTransition());
    h.runFor(0.25);  // 0.2 s into the fade
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_NEAR(button->transform().localPosition().x, 4, 0.5);
    h.runFor(0.3);
    EXPECT_EQ(animator->currentStateName(), "Out");
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, 8);
}

TEST_F(AnimatorFixture, AnyStateAndEntryTransitions) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("IsOpen");
    c->addTrigger("Hide");
    // The first state added is the one the animator starts in when no entry transition applies.
    c->addState("Closed");
    c->addState("Open");
    c->addState("Hidden");
    c->addEntryTransition("Open", {Condition::isTrue("IsOpen")});
    c->addAnyStateTransition("Hidden", {.conditions = {Condition::trigger("Hide")}});
    build(c);
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Closed") << "no entry condition holds";

    h.restart();
    build(c);
    // Entry conditions are looked at when the animator enters its first state, so the value has to
    // be set between build and the first step; later it would leave the animator in Closed.
    animator->setBool("IsOpen", true);  // before the first update
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Open");
    animator->setTrigger("Hide");
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    animator->setTrigger("Hide");  // any-state does not restart the state it leads to
    h.step(2);
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    // A transition that is not taken must not use up its trigger either.
    EXPECT_TRUE(animator->getTrigger("Hide"));
}

TEST_F(AnimatorFixture, PlayJumpsAndRebindStartsOver) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("bDrive");
    c->addState("Idle");
    c->addState("Drive", clip("drive", true).position("", {{0, {0, 0, 0}}, {1, {5, 0, 0}}}));
    build(c);
    // Placed before the first step, because that step binds the animator and -2 is the value
    // rebind has to restore.
    button->transform().setLocalPosition({-2, 1, 0});
    h.step();
    animator->play("Drive", 0.5f);
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Drive");
    // Starting halfway gives 2.5, and the step that follows plays one more frame, 5/60 or about
    // 0.083.
    EXPECT_NEAR(button->transform().localPosition().x, 2.5f + 5.f / 60, 1e-3);
    animator->setBool("bDrive", true);

    animator->rebind();
    // Checked without a step in between: rebind itself writes the values back.
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, -2) << "keyed values put back";
    EXPECT_FALSE(animator->getBool("bDrive")) << "parameters back to their defaults";
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->play("Nowhere");
    EXPECT_TRUE(h.log().contains("no state \"Nowhere\""));
}

TEST_F(AnimatorFixture, DisabledAnimatorHoldsAndStartsOverWhenEnabled) {
    auto c = std::make_shared<AnimatorController>();
    c->addBool("IsOpen");
    c->addState("Closed");
    c->addState("Open", clip("open").position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}));
    c->addTransition("Closed", "Open", {.conditions = {Condition::isTrue("IsOpen")}});
    build(c);
    animator->setBool("IsOpen", true);
    h.runFor(0.5);
    // The clip is part of the way along here, so an animator that kept running while disabled
    // would change x.
    const float x = button->transform().localPosition().x;
    animator->setEnabled(false);
    h.runFor(0.3);
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, x);
    animator->setEnabled(true);
    // Enabling resets the parameters as well as the state. If IsOpen had stayed true, the animator
    // could move on to Open again.
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_FALSE(animator->getBool("IsOpen"));

    animator->keepStateOnDisable = true;
    animator->setBool("IsOpen", true);
    h.step(2);
    // Switching the object off also disables its animator. With keepStateOnDisable set, it must
    // come back in Open rather than in Closed as above.
    button->setActive(false);
    button->setActive(true);
    h.step();
    EXPECT_EQ(animator->currentStateName(), "Open");
}

TEST_F(AnimatorFixture, UnscaledAnimatorRunsWhileTimeStands) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Spin", clip("spin").curve("", "rotation.z", AnimationCurve({{0, 0}, {1, 90}})));
    build(c);
    h.engine().time().timeScale = 0;
    h.runFor(0.5);
    EXPECT_FLOAT_EQ(button->transform().localEulerAngles().z, 0);
    // The time scale is still 0, so the movement from here on comes from unscaled time: 90 degrees
    // * 0.5 s = 45. The tolerance of 2 is a little more than the 1.5 degrees of one frame.
    animator->updateMode = Animator::UpdateMode::Unscaled;
    h.runFor(0.5);
    EXPECT_NEAR(button->transform().localEulerAngles().z, 45, 2);
}

TEST_F(AnimatorFixture, AnEventThatSwitchesStatesStopsTheRestOfTheStep) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("A",
                clip("a").setLength(1).event(0.1f, "Hit").event(0.2f, "Note", std::string("late")));
    c->addState("B");
    build(c);

    // The event calls Hit on both the probe and this component, so the probe counts the call while
    // the state changes from inside it. The method table lets the event find Hit by its name.
    struct Switcher : public Behaviour<Switcher> {
        void Hit() { getComponent<Animator>()->play("B"); }
        const MethodTable& methods() const override {
            static const auto t = MethodTable::of<Switcher>({{"Hit", &Switcher::Hit}});
            return t;
        }
    };
    button->addComponent<Switcher>();
    h.step();
    h.engine().step(0.5f);  // one long step passes both events
    EXPECT_EQ(animator->currentStateName(), "B");
    EXPECT_EQ(probe->hits.size(), 1u);
    EXPECT_TRUE(probe->notes.empty()) << "the second event belonged to a state already left";
}

TEST_F(AnimatorFixture, CopiedAnimatorRunsOnItsOwnTree) {
    auto c = std::make_shared<AnimatorController>();
    c->addTrigger("Go");
    c->addState("Idle");
    c->addState("Moved", clip("moved").position("Icon", {{0, {3, 0, 0}}}));
    c->addTransition("Idle", "Moved", {.conditions = {Condition::trigger("Go")}});
    build(c);
    // This step binds the first animator to its own Icon before the copy is made. The copy then
    // has to find the Icon below itself, or its clip would move the wrong one.
    h.step();
    Object& copy = h.engine().scene().instantiate(*button);
    Animator* copied = copy.getComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // Parameters belong to the animator and not to the controller, so the trigger set here must
    // leave the first animator in Idle.
    copied->setTrigger("Go");
    h.step();
    EXPECT_EQ(copied->currentStateName(), "Moved");
    EXPECT_FLOAT_EQ(copy.find("Icon")->transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 0) << "the original is untouched";
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
