// Random play: a short run over every scene of the game finds nothing, and
// each kind of problem it watches for is caught, with the seed and the event
// that repeat it.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "content/scenes/Scenes.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/StandardSubsystems.h"
#include "platform/testing/Harness.h"
#include "robot/MonkeyPlayer.h"

namespace {

// Lets a random player loose on the game and checks what it reports. One test registers the game's
// scenes without a renderer and expects 600 events to reach all of them with no problem; the other
// plants one fault at a time in a small scene and expects the player to stop and describe it. Both
// go through the same loop, which wraps each harness step between the player's two calls.
engine::testing::HarnessOptions gameOptions() {
    engine::testing::HarnessOptions o;
    o.setup = [](engine::Engine& e) {
        engine::addStandardSubsystems(e, {.renderer = false});
        content::registerScenes(e);
    };
    return o;
}

void play(engine::testing::Harness& h, MonkeyPlayer& monkey, int maxFrames) {
    // The player acts before the frame and inspects after it, so a problem is found in the frame
    // that shows it. The frame limit ends the loop if the player never finishes.
    for (int f = 0; f < maxFrames && !monkey.finished(); ++f) {
        monkey.beforeFrame();
        h.step();
        monkey.afterFrame();
    }
}

// A fault planted in a scene of its own, set off after a few frames.
class Fault : public engine::Behaviour<Fault> {
public:
    enum Kind { NaNPosition, ErrorLine, SlowFrame } kind = NaNPosition;
    void update() override {
        // The counter goes on past 30, so the fault is set off once and in one frame.
        if (++frames_ != 30) return;
        switch (kind) {
            case NaNPosition:
                object().transform().setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
                break;
            case ErrorLine:
                log().error("planted fault");
                break;
            case SlowFrame: {  // busy for 80 ms of the thread's own time
                auto cpu = [] {
                    timespec t{};
                    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
                    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
                };
                // Processor time does not grow while the thread waits for its turn, so a loaded
                // machine does not shorten the work. The 80 ms lie well above the 50 ms limit the
                // test gives the player.
                for (const double until = cpu() + 0.08; cpu() < until;) {
                }
                break;
            }
        }
    }

private:
    int frames_ = 0;
};

}  // namespace

TEST(Monkey, RandomPlayOverEverySceneFindsNoProblem) {
    engine::testing::Harness h(gameOptions());
    const std::vector<std::string> scenes = h.engine().scenes().sceneNames();
    ASSERT_GE(scenes.size(), 8u);
    ASSERT_TRUE(h.load(content::firstScene()));
    MonkeyPlayer monkey(
        h.engine(),
        {.events = 600, .seed = 7, .scenes = scenes, .firstScene = content::firstScene()});
    // The frame limit is far above what 600 events should need, and the event count below shows
    // whether the play reached its end.
    play(h, monkey, 100000);
    EXPECT_EQ(monkey.problems(), 0) << monkey.firstProblem();
    EXPECT_EQ(monkey.events(), 600);
    EXPECT_EQ(monkey.scenesSeen(), int(scenes.size()));
    EXPECT_EQ(monkey.summary(),
              "monkey: events=600 scenes=" + std::to_string(scenes.size()) + " problems=0");
}

TEST(Monkey, EachKindOfProblemStopsThePlayAndNamesTheSeedAndTheEvent) {
    const struct {
        Fault::Kind kind;
        const char* said;
    } cases[] = {
        {Fault::NaNPosition, "NaN position"},
        {Fault::ErrorLine, "error line: planted fault"},
        {Fault::SlowFrame, "of processor time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        engine::testing::Harness h;
        h.build([&](engine::Engine& e) {
            // The kind is set while the scene is built, before the fault's first update.
            e.scene().createObject("Planted").addComponent<Fault>().kind = c.kind;
        });
        MonkeyPlayer monkey(h.engine(), {.events = 1000,
                                         .seed = 42,
                                         .scenes = {"Test"},
                                         .firstScene = "",
                                         .maxFrameSeconds = 0.05});
        play(h, monkey, 1000);
        EXPECT_EQ(monkey.problems(), 1);
        EXPECT_TRUE(monkey.finished());
        EXPECT_LT(monkey.events(), 1000) << "it stops at the first problem";
        EXPECT_NE(monkey.firstProblem().find("of seed 42"), std::string::npos)
            << monkey.firstProblem();
        // The player has stopped at the fault, so its event count still equals the event named in
        // the message.
        EXPECT_NE(monkey.firstProblem().find("at event " + std::to_string(monkey.events())),
                  std::string::npos)
            << monkey.firstProblem();
        EXPECT_NE(monkey.firstProblem().find(c.said), std::string::npos) << monkey.firstProblem();
    }
}
