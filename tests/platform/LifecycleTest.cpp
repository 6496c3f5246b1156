// Lifecycle order, activation and destruction as scenes rely on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Points at the running test's events between SetUp and TearDown, so that recorders can write
// there without being handed the list.
std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour<Recorder> {
public:
    std::string label;
    // Seen in awake: a sibling object built later in the same scene.
    std::string lookFor;
    bool foundInAwake = false;
    // Writes entries such as "a.awake", and nothing when there is no journal. Each harness is
    // local to its test body, so its last notes come before TearDown clears the pointer.
    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void awake() override {
        note("awake");
        if (!lookFor.empty()) foundInAwake = scene().find(lookFor) != nullptr;
    }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        // Limited to the first frame, so that tests stepping many frames do not fill the journal
        // with updates.
        if (time().frameCount == 1) note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &events; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> events;
};

TEST_F(LifecycleTest, FreshSceneAwakensEverythingBeforeAnyStart) {
    Harness h;
    h.build([](Engine& e) {
        // Label and lookFor are set after addComponent, yet awake already sees them: nothing wakes
        // until the whole build function has returned.
        auto& a = e.scene().createObject("A").addComponent<Recorder>();
        a.label = "a";
        a.lookFor = "B";  // created after A: must exist already during awake
        e.scene().createObject("B").addComponent<Recorder>().label = "b";
    });
    // Awake and enable come as a pair for each object, and start is still missing because no frame
    // has run.
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    EXPECT_TRUE(h.find("A")->getComponent<Recorder>()->foundInAwake);
    events.clear();
    h.step();
    // All starts come before the first update, so an update may rely on what any start of the same
    // scene has set up.
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndDeactivationDisables) {
    Harness h;
    h.build([](Engine& e) {
        auto& o = e.scene().createObject("Hidden");
        o.addComponent<Recorder>().label = "h";
        // Switched off before the build function returns, so not even awake runs, as the empty
        // journal after two frames shows.
        o.setActive(false);
    });
    h.step(2);
    EXPECT_TRUE(events.empty());
    h.find("Hidden");  // inactive objects are not found by name
    EXPECT_EQ(h.find("Hidden"), nullptr);
    // Lookup by name skips inactive objects, so this one is reached as the last root of the scene.
    Object* hidden = h.engine().scene().roots().back();
    hidden->setActive(true);
    // Awake and enable run inside setActive itself, while start waits for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"h.awake", "h.enable"}));
    h.step();
    // Start is the last entry because this is the third frame, and updates are noted only in the
    // first.
    EXPECT_EQ(events.back(), "h.start");
    hidden->setActive(false);
    // Disabling also happens inside the call, without a step.
    EXPECT_EQ(events.back(), "h.disable");
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndHandlesGoNull) {
    Harness h;
    h.build([](Engine& e) {
        auto& parent = e.scene().createObject("Parent");
        parent.addComponent<Recorder>().label = "p";
        e.scene().createObject("Child", &parent).addComponent<Recorder>().label = "c";
    });
    h.step();
    Handle<Object> parent = h.find("Parent");
    // Both handles are taken before the destruction, since the path can no longer be looked up
    // afterwards.
    Handle<Recorder> child = h.find("Parent/Child")->getComponent<Recorder>();
    events.clear();
    // Only the parent is named; the child has to go with it.
    h.engine().scene().destroy(*parent);
    EXPECT_TRUE(parent);  // still there until the frame ends
    h.step();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    // The whole tree is disabled before anything in it is destroyed, with the parent ahead of the
    // child in both rounds.
    EXPECT_EQ(events,
              (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    Harness h;
    h.build([](Engine& e) { e.scene().createObject("Puff"); });
    Handle<Object> puff = h.find("Puff");
    h.engine().scene().destroy(*puff, 0.5f);
    // Checks at 0.4 and 0.6 seconds, a tenth to either side of the delay, so the length of a frame
    // does not decide the result.
    h.runFor(0.4);
    EXPECT_TRUE(puff);
    h.runFor(0.2);
    EXPECT_FALSE(puff);
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneLoadAndOthersGo) {
    Harness h;
    h.engine().scenes().registerScene("Next",
                                      [](Engine& e) { e.scene().createObject("NextThing"); });
    h.build([](Engine& e) {
        auto& keep = e.scene().createObject("Keeper");
        e.scene().keepAcrossLoads(keep);
        e.scene().createObject("Local");
    });
    Handle<Object> keeper = h.find("Keeper");
    Handle<Object> local = h.find("Local");
    // The call only accepts the request and says whether the scene is known; the step below
    // carries it out.
    ASSERT_TRUE(h.engine().scenes().loadScene("Next"));
    EXPECT_TRUE(local);  // the switch happens at the end of the frame
    h.step();
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Next");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_NE(h.find("NextThing"), nullptr);
}

TEST_F(LifecycleTest, UnknownSceneLogsAndKeepsCurrent) {
    Harness h;
    h.build([](Engine& e) { e.scene().createObject("Here"); }, "Home");
    // A name that was never registered is refused at once, and the step afterwards shows that no
    // switch was left waiting.
    EXPECT_FALSE(h.engine().scenes().loadScene("NoSuchScene"));
    h.step();
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Home");
    EXPECT_NE(h.find("Here"), nullptr);
    EXPECT_TRUE(h.log().contains("NoSuchScene"));
}

TEST_F(LifecycleTest, BackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    Harness h;
    h.engine().scenes().registerScene("Big", [](Engine& e) { e.scene().createObject("BigThing"); });
    h.build([](Engine&) {}, "Small");
    auto load = h.engine().scenes().loadSceneAsync("Big");
    ASSERT_TRUE(load);
    // Set before the first step, as a finished load would otherwise be free to switch scenes.
    load->allowActivation = false;
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        h.step();
        // Progress may stand still but must not fall, so a loading bar never runs backwards.
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Small");
    load->allowActivation = true;
    // The load was already waiting at 0.9, so a single frame is enough to finish it and switch.
    h.step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Big");
}

TEST(FindTest, ByNamePathAndTag) {
    Harness h;
    h.build([](Engine& e) {
        auto& tools = e.scene().createObject("Tools");
        e.scene().createObject("TirePump", &tools).setTag("Pump");
        auto& car = e.scene().createObject("CAR");
        auto& bubbles = e.scene().createObject("Bubbles", &car);
        for (int i = 0; i < 3; ++i)
            e.scene().createObject("BP" + std::to_string(i), &bubbles).setTag("ANCHOR");
        e.scene().createObject("BP9", &bubbles).setTag("ANCHOR");
        // BP0 to BP2 were added first, so child 3 is BP9, the only anchor switched off.
        bubbles.child(3)->setActive(false);
    });
    ASSERT_NE(h.find("Tools/TirePump"), nullptr);
    EXPECT_EQ(h.find("Tools/TirePump")->tag(), "Pump");
    // A bare name is found at any depth, whereas a leading slash, as below, looks among the roots
    // only.
    EXPECT_EQ(h.find("TirePump"), h.find("Tools/TirePump"));
    EXPECT_EQ(h.find("/TirePump"), nullptr);                       // anchored at a root
    EXPECT_EQ(h.find("CAR")->find("Bubbles/BP9")->name(), "BP9");  // relative finds inactive too
    // Four objects carry the tag, but the inactive BP9 is left out.
    EXPECT_EQ(h.engine().scene().findAllWithTag("ANCHOR").size(), 3u);
    // TirePump exists, but every part of a path has to match, not just the last.
    EXPECT_EQ(h.find("Nope/TirePump"), nullptr);
}

}  // namespace
