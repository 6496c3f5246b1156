// The application's pause: a minimised window or an app in the background is
// reported to every component once, and no game time passes until it is back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/SdlInput.h"
#include "platform/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

class PauseRecorder : public Behaviour<PauseRecorder> {
public:
    std::vector<bool> heard;
    int updates = 0;
    int ticks = 0;  // seconds counted by a sequence
    void start() override { startSequence(Tick(), "Tick"); }
    void update() override { ++updates; }
    void onApplicationPause(bool paused) override { heard.push_back(paused); }
    Sequence Tick() {
        while (true) {
            co_await Wait(1);
            ++ticks;
        }
    }
};

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event appEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(Pause, NoGameTimePassesWhilePausedAndComponentsHearItOnce) {
    Harness h;
    h.build([](Engine& e) { e.scene().createObject("R").addComponent<PauseRecorder>(); });
    auto* r = h.component<PauseRecorder>("R");
    h.runFor(2.5);
    const double before = h.engine().time().time;
    const int updates = r->updates;
    ASSERT_EQ(r->ticks, 2);

    SdlInput in(h.engine(), nullptr);
    in.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    in.handle(appEvent(SDL_APP_WILLENTERBACKGROUND));  // both arrive on a phone
    EXPECT_TRUE(h.engine().paused());
    h.runFor(10);
    EXPECT_EQ(h.engine().time().time, before);
    EXPECT_EQ(r->updates, updates);
    EXPECT_EQ(r->ticks, 2);

    in.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    in.handle(appEvent(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(h.engine().paused());
    EXPECT_EQ(r->heard, (std::vector<bool>{true, false}));
    h.runFor(0.6);
    EXPECT_EQ(r->ticks, 3) << "the sequence goes on from where it was";
    EXPECT_GT(r->updates, updates);
}

}  // namespace
