// Timed sequences and calls by name: the timing rules the game's scripts lean on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Runs coroutine sequences, value-returning tasks and calls by name in an engine that the harness
// steps frame by frame, and checks what they leave behind. The coroutines append to string lists
// or raise counters, and the tests advance frames or seconds and compare those records with the
// expected order. The fixtures build one object with one component and step once before the test
// body. The task tests keep their records in the fixture rather than in the component, so they can
// be read after the component is destroyed.
class Timeline : public Behaviour<Timeline> {
public:
    std::vector<std::string> marks;
    int ticks = 0;
    int calls = 0;
    bool gate = false;

    // The first wait counts game time and the second real time, so a time scale of 0 holds up one
    // and not the other.
    Sequence waitTwice() {
        marks.push_back("begin");
        co_await Wait(1.0);
        marks.push_back("1s");
        co_await WaitRealtime(1.0);
        marks.push_back("real1s");
    }
    Sequence inner(int n) {
        co_await NextFrame();
        marks.push_back("inner" + std::to_string(n));
    }
    // Each inner sequence must finish before the next line runs, so its mark always precedes what
    // follows here.
    Sequence outer() {
        co_await inner(1);
        co_await inner(2);
        marks.push_back("outer");
    }
    Sequence gated() {
        co_await Until([this] { return gate; });
        marks.push_back("gate");
        co_await EndOfFrame();
        marks.push_back("eof");
        co_await NextPhysicsStep();
        marks.push_back("physics");
    }
    // Never returns by itself, so it ends only when stopped from outside. The wait hands control
    // back to the engine each round; without it the first start would never return.
    Sequence forever() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    void Tick() { ++calls; }
    void Say(std::string what) { marks.push_back(what); }

    // The names that calls by string can find. Sequences left out, such as gated, are started by
    // passing the sequence itself.
    const MethodTable& methods() const override {
        static const auto table = MethodTable::of<Timeline>({
            {"Tick", &Timeline::Tick},
            {"Say", &Timeline::Say},
            {"forever", &Timeline::forever},
            {"inner", &Timeline::inner},
        });
        return table;
    }
};

struct SequenceFixture : ::testing::Test {
    Harness h;
    Timeline* t = nullptr;
    void SetUp() override {
        h.build([](Engine& e) { e.scene().createObject("T").addComponent<Timeline>(); });
        t = h.find("T")->getComponent<Timeline>();
        h.step();
    }
};

TEST_F(SequenceFixture, GameTimeWaitFreezesUnderTimeScaleZeroButRealtimeGoesOn) {
    t->startSequence(t->waitTwice(), "waitTwice");
    EXPECT_EQ(t->marks, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
    h.engine().time().timeScale = 0;
    h.runFor(3);
    EXPECT_EQ(t->marks.size(), 1u);
    h.engine().time().timeScale = 1;
    // The 3 frozen seconds must not count: 0.9 s is still short of the 1 s wait, and 0.15 s more
    // makes 1.05 s.
    h.runFor(0.9);
    EXPECT_EQ(t->marks.size(), 1u);
    h.runFor(0.15);
    ASSERT_EQ(t->marks.size(), 2u);
    h.engine().time().timeScale = 0;  // a real-time wait ignores the freeze
    h.runFor(1.05);
    EXPECT_EQ(t->marks.back(), "real1s");
}

TEST_F(SequenceFixture, NestedSequencesRunInOrder) {
    t->startSequence(t->outer(), "outer");
    h.step(3);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"inner1", "inner2", "outer"}));
}

TEST_F(SequenceFixture, UntilEndOfFrameAndPhysicsStep) {
    t->startSequence(t->gated(), "gated");
    h.step(3);
    EXPECT_TRUE(t->marks.empty());
    t->gate = true;
    // One step covers both marks: the condition is seen as true, and the end of that same frame
    // follows.
    h.step();
    EXPECT_EQ(t->marks, (std::vector<std::string>{"gate", "eof"}));
    h.step(2);  // 1/60 frames: a 0.02 s physics step comes within two
    EXPECT_EQ(t->marks.back(), "physics");
}

TEST_F(SequenceFixture, StopByNameAndDeactivationEndSequences) {
    EXPECT_TRUE(t->startSequence("forever"));
    h.step(5);
    int before = t->ticks;
    t->stopSequence("forever");
    h.step(5);
    EXPECT_EQ(t->ticks, before);

    t->startSequence("forever");
    h.step(2);
    // Off and on again with no frame between, so the deactivation itself has to end the sequence;
    // a check made once per frame would miss it.
    t->object().setActive(false);
    t->object().setActive(true);
    int atDeactivation = t->ticks;
    h.step(5);
    EXPECT_EQ(t->ticks, atDeactivation);  // reactivation does not bring it back
    EXPECT_FALSE(t->isSequenceRunning("forever"));
}

TEST_F(SequenceFixture, DestroyedOwnerEndsItsSequences) {
    t->startSequence("forever");
    // From here on t must not be used; the test looks only at the scheduler.
    h.engine().scene().destroy(t->object());
    h.step(3);
    EXPECT_EQ(h.engine().scheduler().size(), 0u);
}

TEST_F(SequenceFixture, RepeatingCallFiresOnScheduleAndCancels) {
    // The first call is due after 0.5 s, then one every 0.25 s: at 0.5, 0.75, 1.0 and so on.
    t->invokeRepeating("Tick", 0.5f, 0.25f);
    h.runFor(0.45);
    EXPECT_EQ(t->calls, 0);
    h.runFor(0.1);  // 0.55 s
    EXPECT_EQ(t->calls, 1);
    h.runFor(0.5);  // 1.05 s: 0.75 and 1.0 came due
    EXPECT_EQ(t->calls, 3);
    t->object().setActive(false);
    h.runFor(1);
    EXPECT_EQ(t->calls, 3);  // an inactive object's calls do not fire
    t->object().setActive(true);
    // The repeat survived the inactive second, but missed calls are not made up: 0.26 s, just over
    // one interval, brings exactly one more.
    h.runFor(0.26);
    EXPECT_EQ(t->calls, 4);
    t->cancelInvoke("Tick");
    h.runFor(1);
    EXPECT_EQ(t->calls, 4);
    EXPECT_FALSE(t->isInvoking("Tick"));
}

TEST_F(SequenceFixture, RepeatingCallDoesNotDriftOverManyFrames) {
    t->invokeRepeating("Tick", 0.f, 0.1f);
    h.runFor(10.0);
    // 10 s at 0.1 s gives 100 calls, with one either way for the edges. Were each call timed from
    // the frame that ran the last, a wait rounded up to 7 frames of 1/60 s would give only about
    // 86.
    EXPECT_NEAR(t->calls, 100, 1);
}

TEST_F(SequenceFixture, MessagesReachReceiversAndMissingOnesLogWhenRequired) {
    EXPECT_TRUE(t->object().sendMessage("Say", std::string("hello")));
    EXPECT_EQ(t->marks.back(), "hello");
    EXPECT_FALSE(t->object().sendMessage("Nobody", {}, Object::Receiver::NotRequired));
    // Checked before the next call, which leaves the receiver required and so does log.
    EXPECT_EQ(h.log().count(LogLevel::Error), 0);
    EXPECT_FALSE(t->object().sendMessage("Nobody"));
    EXPECT_TRUE(h.log().contains("SendMessage Nobody has no receiver"));
}

TEST_F(SequenceFixture, UnknownInvokeLogsInsteadOfCrashing) {
    // The name is not in the method table, and the log must give both type and method.
    t->invoke("Missing", 0.f);
    h.step(2);
    EXPECT_TRUE(h.log().contains("Timeline.Missing"));
}

}  // namespace

namespace {
class Instant : public engine::Behaviour<Instant> {
public:
    int ran = 0;
    // With no wait in it, co_return is what makes this function a coroutine.
    engine::Sequence once() {
        ++ran;
        co_return;
    }
};
}  // namespace

TEST(Sequences, OneThatEndsBeforeItsFirstWaitReportsNotRunning) {
    Harness h;
    h.build([](Engine& e) { e.scene().createObject("I").addComponent<Instant>(); });
    auto* c = h.find("I")->getComponent<Instant>();
    // The body has already run to its end inside startSequence, so the result is false and the
    // scheduler keeps nothing.
    EXPECT_FALSE(c->startSequence(c->once(), "once"));
    EXPECT_EQ(c->ran, 1);
    EXPECT_EQ(h.engine().scheduler().size(), 0u);
}

namespace {

// Counts the locals of a task that are destroyed, so a test sees the task end.
struct Guard {
    int* gone;
    explicit Guard(int* g) : gone(g) {}
    // Deleting the move also rules out copies, so each guard is counted exactly once.
    Guard(Guard&&) = delete;
    ~Guard() { ++*gone; }
};

// Writes into the test's own records, which outlive it.
class Asker : public engine::Behaviour<Asker> {
public:
    std::vector<std::string>* got = nullptr;
    int* guardsGone = nullptr;

    engine::Task<int> answerAfter(double seconds, int answer) {
        // Lives in the coroutine's frame, so it is counted both when the task finishes and when
        // the task is destroyed while still waiting.
        Guard g(guardsGone);
        if (seconds > 0) co_await Wait(seconds);
        co_return answer;
    }
    // Awaits two tasks in turn, one that waits and one that does not: n = 3 gives 3 and 30, joined
    // as "3+30". The unique_ptr result can only be moved out.
    engine::Task<std::unique_ptr<std::string>> nameOf(int n) {
        const int a = co_await answerAfter(0.1, n);
        const int b = co_await answerAfter(0, 10 * n);
        co_return std::make_unique<std::string>(std::to_string(a) + "+" + std::to_string(b));
    }
    Sequence ask(double seconds) {
        got->push_back("asked");
        const int v = co_await answerAfter(seconds, 42);
        got->push_back(std::to_string(v));
    }
    Sequence askNested() {
        std::unique_ptr<std::string> name = co_await nameOf(3);
        got->push_back(*name);
        engine::Task<int> kept = answerAfter(0.2, 7);  // awaited as a named value
        got->push_back(std::to_string(co_await kept));
    }
};

struct TaskFixture : ::testing::Test {
    Harness h;
    Asker* a = nullptr;
    std::vector<std::string> got;
    int guardsGone = 0;
    void SetUp() override {
        h.build([](Engine& e) { e.scene().createObject("A").addComponent<Asker>(); });
        a = h.find("A")->getComponent<Asker>();
        // Both pointers must be set before a sequence starts, since the coroutines write through
        // them unchecked.
        a->got = &got;
        a->guardsGone = &guardsGone;
        h.step();
    }
};

TEST_F(TaskFixture, AValueComesBackAfterTheTasksWaitsAndNoSooner) {
    a->startSequence(a->ask(0.5), "ask");
    h.runFor(0.45);
    EXPECT_EQ(got, (std::vector<std::string>{"asked"}));
    h.runFor(0.1);
    EXPECT_EQ(got, (std::vector<std::string>{"asked", "42"}));
    EXPECT_EQ(guardsGone, 1);
    EXPECT_EQ(h.engine().scheduler().size(), 0u);
}

TEST_F(TaskFixture, ATaskThatDoesNotWaitAnswersInTheSameFrame) {
    // With 0 seconds the task skips its wait, so the question and the answer are both recorded
    // before startSequence returns.
    EXPECT_FALSE(a->startSequence(a->ask(0), "ask")) << "the sequence ended as it started";
    EXPECT_EQ(got, (std::vector<std::string>{"asked", "42"}));
}

TEST_F(TaskFixture, TasksNestAndCarryMoveOnlyValues) {
    a->startSequence(a->askNested(), "nested");
    h.runFor(0.15);
    EXPECT_EQ(got, (std::vector<std::string>{"3+30"}));
    h.runFor(0.2);
    EXPECT_EQ(got, (std::vector<std::string>{"3+30", "7"}));
    // Two guards from the tasks inside nameOf and one from the task kept as a named value.
    EXPECT_EQ(guardsGone, 3);
}

TEST_F(TaskFixture, AWaitingTaskEndsWithItsOwner) {
    // Three ways to end the owner's sequence. Destroying comes last because the component cannot
    // be used afterwards.
    const std::function<void()> ends[] = {
        [&] { a->stopSequence("ask"); },
        [&] { a->object().setActive(false); },
        [&] { h.engine().scene().destroy(a->object()); },
    };
    for (const auto& end : ends) {
        got.clear();
        guardsGone = 0;
        // Undoes the deactivation of the round before, so the sequence starts on an active object.
        a->object().setActive(true);
        a->startSequence(a->ask(1), "ask");
        h.runFor(0.5);
        end();
        // 1.5 s in all is past the task's 1 s wait, so a sequence that had survived would have
        // added "42" by now.
        h.runFor(1);
        EXPECT_EQ(got, (std::vector<std::string>{"asked"})) << "the sequence never goes on";
        EXPECT_EQ(guardsGone, 1) << "the task's frame was freed";
        EXPECT_EQ(h.engine().scheduler().size(), 0u);
    }
}

}  // namespace
