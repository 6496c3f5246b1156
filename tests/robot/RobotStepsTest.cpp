// The robot players' shared steps on a small world canvas, the way the
// game's screens are built: taps by path that wait for their button, give
// up at their limit with one log line, waits with a limit, and a drag along
// a path as the event system sees it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "content/scenes/SceneKit.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "robot/RobotSteps.h"
#include "tests/ui/PointerRecorder.h"
#include "tests/ui/UiTestSupport.h"

using engine::Engine;
using engine::Object;
using engine::Vec3;
using engine::testing::Harness;

namespace {

using Step = std::function<engine::Task<bool>(RobotSteps&)>;

// Runs one step of the toolkit as a robot player would, and keeps its answer.
class StepRunner : public engine::Behaviour<StepRunner> {
public:
    // Lives from awake to onDestroy. A step may use it only between the two, since play
    // dereferences it unchecked.
    std::shared_ptr<RobotSteps> steps;
    // Empty while a step is under way, which is how answered() tells a running step from one that
    // answered false.
    std::optional<bool> answer;
    void awake() override { steps = std::make_shared<RobotSteps>(*this, "robot"); }
    void onDestroy() override { steps.reset(); }
    // Clears the last answer before starting, or answered() would return at once with the result
    // of the step before.
    void run(Step step) {
        answer.reset();
        startSequence(play(std::move(step)), "play");
    }

private:
    // Takes the step by value, so that the callable lives in the coroutine's own frame after run
    // has returned.
    engine::Sequence play(Step step) { answer = co_await step(*steps); }
};

struct StepsFixture : ::testing::Test {
    Harness h{uitest::options()};
    StepRunner* robot = nullptr;
    int clicks = 0;

    void SetUp() override {
        h.build([this](Engine& e) { build(e); });
        started();
    }
    // The scene afresh, for the cases of a table.
    void reload() {
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(h.load("Test"));
        started();
    }
    // Looks the robot up again after each load, because the pointer from the scene before no
    // longer belongs to the running one.
    void started() {
        robot = h.find("Robot")->getComponent<StepRunner>();
        h.step();
    }
    void build(Engine& e) {
        content::addCamera(e, engine::Color::black());
        Object& canvas = content::addWorldCanvas(e, "Canvas", 0);
        Object& go = content::uiObject(e, "Go", canvas, {300, -200}, {200, 120});
        go.addComponent<engine::Image>();
        // Counted by the button's own event, so clicks rises only when a tap has really gone
        // through the button.
        go.addComponent<engine::Button>().onClick.addListener([this] { ++clicks; });
        // The game's input blocker, off to the side: only its flag can stop a tap.
        Object& block = content::uiObject(e, "BlockAll", canvas, {-900, 500}, {10, 10});
        block.addComponent<engine::CanvasGroup>().blocksRaycasts = false;
        Object& pad = content::uiObject(e, "Pad", canvas, {-300, 0}, {600, 600});
        pad.addComponent<engine::Image>();
        pad.addComponent<uitest::PointerRecorder>();
        e.scene().createObject("Robot").addComponent<StepRunner>();
    }
    // False when the time runs out with no answer. Assert it before reading *robot->answer, which
    // would be empty then.
    bool answered(double seconds) {
        return h.runUntil([&] { return robot->answer.has_value(); }, seconds);
    }
    int warnings() { return h.log().count(engine::LogLevel::Warning); }
};

TEST_F(StepsFixture, ATapByPathWaitsForItsButtonAndSaysWhatItTapped) {
    Object* go = h.find("Canvas/Go");
    go->setActive(false);  // shown late: found by its path only once active
    robot->run([this](RobotSteps& s) {
        return s.tapPath(
            "Canvas/Go", [this] { return clicks > 0; }, 3);
    });
    // One second of the three allowed: the tap must still be waiting, neither landed nor given up.
    h.runFor(1);
    EXPECT_EQ(clicks, 0);
    go->setActive(true);
    ASSERT_TRUE(answered(1));
    EXPECT_TRUE(*robot->answer);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(h.log().contains("robot: tap Go"));
    EXPECT_EQ(warnings(), 0);
}

TEST_F(StepsFixture, ATapThatCannotLandGivesUpAtItsLimitWithOneLine) {
    // Each entry stops the tap in another way: input blocked by a flag, button inactive, button
    // out of view.
    const std::function<void()> spoil[] = {
        [this] {
            h.find("Canvas/BlockAll")->getComponent<engine::CanvasGroup>()->blocksRaycasts = true;
        },
        [this] { h.find("Canvas/Go")->setActive(false); },
        [this] {
            h.find("Canvas/Go")->transform().setPosition({30, 0, 0});
        },  // off the glass
    };
    for (const auto& s : spoil) {
        // Each spoiler leaves its change in the scene, so the next needs a fresh one. The log is
        // cleared after the load and before the spoiling, so that only this tap's lines count.
        reload();
        clicks = 0;
        h.log().clearCaptured();
        s();
        const double start = h.engine().time().time;
        robot->run([this](RobotSteps& r) {
            return r.tapPath(
                "Canvas/Go", [this] { return clicks > 0; }, 2);
        });
        ASSERT_TRUE(answered(3));
        EXPECT_FALSE(*robot->answer);
        // Fails on giving up too early as well as too late: with a limit of 2, anything from 1.85
        // to 2.15 s passes.
        EXPECT_NEAR(h.engine().time().time - start, 2, 0.15);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(warnings(), 1);
        EXPECT_TRUE(h.log().contains("robot: gave up tapping Canvas/Go after 2 s"));
    }
}

TEST_F(StepsFixture, AWaitAnswersWhetherItsConditionCameAndNamesWhatNeverDid) {
    struct Case {
        const char* what;
        bool comes;
        int lines;
    };
    // An empty name still gives up and answers false, but without a line.
    const Case cases[] = {{"the door", true, 0}, {"the door", false, 1}, {"", false, 0}};
    for (const Case& c : cases) {
        h.log().clearCaptured();
        bool open = false;
        const std::string what = c.what;
        robot->run([&](RobotSteps& s) { return s.waitFor([&] { return open; }, 2, what); });
        h.runFor(0.5);
        // Opens a quarter of the way into the 2 s wait, so the condition is false at first and
        // turns true while the step is polling.
        if (c.comes) open = true;
        ASSERT_TRUE(answered(2));
        EXPECT_EQ(*robot->answer, c.comes) << c.what;
        EXPECT_EQ(warnings(), c.lines) << c.what;
        EXPECT_EQ(h.log().contains("robot: gave up waiting for the door after 2 s"), c.lines == 1);
    }
}

TEST_F(StepsFixture, ADragPressesMovesThroughThePathAndLifts) {
    auto* pad = h.find("Canvas/Pad")->getComponent<uitest::PointerRecorder>();
    // Right, then up: the corner at b shows whether the drag stays one press through a middle
    // point.
    const Vec3 a{-4.5f, -1.5f, 0}, b{-1.5f, -1.5f, 0}, c{-1.5f, 1.5f, 0};
    robot->run([&](RobotSteps& s) { return s.finger().drag({a, b, c}, 6, 4); });
    ASSERT_TRUE(answered(1));
    EXPECT_TRUE(*robot->answer);
    h.step();
    EXPECT_EQ(pad->count("down"), 1);
    EXPECT_EQ(pad->count("begin"), 1);
    EXPECT_EQ(pad->count("up"), 1);
    EXPECT_EQ(pad->count("end"), 1);
    ASSERT_FALSE(pad->dragPositions.empty());
    // The path is in world units but the pad records screen positions, so the last point goes
    // through the camera before the two are compared, to half a pixel.
    const engine::Vec2 end = engine::Camera::main(h.engine())->worldToScreen(c).xy();
    EXPECT_NEAR(pad->dragPositions.back().x, end.x, 0.5f);
    EXPECT_NEAR(pad->dragPositions.back().y, end.y, 0.5f);
    EXPECT_FALSE(robot->steps->finger().down());
}

}  // namespace
