#include "robot/MonkeyPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

extern "C" void __sanitizer_set_death_callback(void (*)(void)) __attribute__((weak));

namespace {
// What a crash report needs, kept where a signal handler may read it.
volatile sig_atomic_t gRunning = 0;
volatile uint32_t gSeed = 0;
volatile long long gEvent = 0;

void sayWhere() {
    if (!gRunning) return;
    char line[128];
    int n = std::snprintf(line, sizeof line, "monkey: stopped at event %lld of seed %u\n",
                          (long long)gEvent, (unsigned)gSeed);
    if (n > 0) (void)!write(2, line, size_t(n));
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A frame waiting this long on something (a lock, a pipe) is a hang.
constexpr auto kWaitLimit = std::chrono::seconds(60);

void onFatalSignal(int sig) {
    sayWhere();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Sizes a phone, a tablet, a small window and an odd one would give.
constexpr engine::Vec2 kSizes[] = {{1920, 1080}, {1280, 720}, {800, 1280}, {2048, 1536},
                                   {640, 480},   {333, 777},  {64, 64}};
constexpr float kTimeScales[] = {1, 1, 0.5f, 2, 0.1f, 0};
}  // namespace

MonkeyPlayer::MonkeyPlayer(engine::Engine& e, MonkeyOptions options)
    : engine_(e), options_(std::move(options)), rng_(options_.seed), finger_(e) {
    const long long scenes = std::max<long long>(1, (long long)options_.scenes.size());
    // Each scene several times over, but never so often that a screen gets no play.
    sceneEvery_ = std::clamp<long long>(options_.events / (scenes * 3), 20, 400);
    engine_.log().setCapture(true);
    logChecked_ = engine_.log().captured().size();
    gSeed = options_.seed;
    gEvent = 0;
    gRunning = 1;
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(sayWhere);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onFatalSignal);
    seen_.insert(engine_.scenes().activeSceneName());
    watchdog_ = std::thread([this] {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const long long began = frameBegan_;
            const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
            if (began != 0 && std::chrono::steady_clock::duration(now - began) > kWaitLimit) {
                std::fprintf(stderr, "monkey: a frame has waited for more than %lld s\n",
                             (long long)kWaitLimit.count());
                std::abort();  // the signal handler names the seed and the event
            }
        }
    });
}

MonkeyPlayer::~MonkeyPlayer() {
    stop_ = true;
    watchdog_.join();
    gRunning = 0;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, SIG_DFL);
}

std::string MonkeyPlayer::summary() const {
    return "monkey: events=" + std::to_string(events_) + " scenes=" + std::to_string(seen_.size()) +
           " problems=" + std::to_string(problems_);
}

void MonkeyPlayer::beforeFrame() {
    frameStart_ = threadSeconds();
    frameBegan_ = std::chrono::steady_clock::now().time_since_epoch().count();
    if (backHeld_) {
        engine_.input().pushKey(engine::Key::Escape, false);
        backHeld_ = false;
    }
    if (finished()) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    playOne();
    gEvent = events_;
}

void MonkeyPlayer::afterFrame() {
    frameBegan_ = 0;
    const double took = threadSeconds() - frameStart_;
    if (took > options_.maxFrameSeconds)
        problem("a frame took " + std::to_string(took) + " s of processor time");
    seen_.insert(engine_.scenes().activeSceneName());
    if (engine_.quitRequested()) {
        // The game ended itself (the back key at home): started again, play goes on.
        engine_.cancelQuit();
        liftAll();
        if (!options_.firstScene.empty()) engine_.scenes().loadScene(options_.firstScene);
        ++restarts_;
    }

    const auto& lines = engine_.log().captured();
    for (size_t i = logChecked_; i < lines.size(); ++i)
        if (lines[i].level == engine::LogLevel::Error) problem("error line: " + lines[i].text);
    // The log would otherwise keep every line of a long run in memory.
    engine_.log().clearCaptured();
    logChecked_ = 0;

    for (engine::Object* root : engine_.scene().roots()) checkObjects(*root);
}

void MonkeyPlayer::checkObjects(const engine::Object& o) {
    const engine::Vec3 p = o.transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        problem("object " + o.name() + " is at a NaN position");
    for (const auto& child : o.children()) checkObjects(*child);
}

void MonkeyPlayer::problem(const std::string& what) {
    if (problems_++ == 0) {
        firstProblem_ = "monkey: problem at event " + std::to_string(events_) + " of seed " +
                        std::to_string(options_.seed) + " in " +
                        engine_.scenes().activeSceneName() + ": " + what;
        std::fprintf(stderr, "%s\n", firstProblem_.c_str());
    }
}

engine::Vec2 MonkeyPlayer::randomPoint() {
    // A little outside the frame too: a finger slides off the edge.
    std::uniform_real_distribution<float> x(-20, float(engine_.screenWidth()) + 20);
    std::uniform_real_distribution<float> y(-20, float(engine_.screenHeight()) + 20);
    return {x(rng_), y(rng_)};
}

engine::Vec2 MonkeyPlayer::buttonPoint() {
    std::vector<engine::Selectable*> buttons =
        engine_.scene().findObjectsOfType<engine::Selectable>();
    if (buttons.empty()) return randomPoint();
    engine::Object& target = buttons[rng_() % buttons.size()]->object();
    // A screen canvas is laid out in pixels; anything else shows through the camera.
    engine::Canvas* canvas = target.getComponentInParent<engine::Canvas>();
    if (canvas && canvas->rootCanvas()->effectiveMode() == engine::CanvasMode::Screen) {
        engine::Canvas::layoutAll(engine_);
        return target.transform().position().xy();
    }
    return finger_.toScreen(target.transform().position()).value_or(randomPoint());
}

void MonkeyPlayer::press(int finger, engine::Vec2 at) {
    if (fingers_[finger].down) lift(finger);
    engine_.input().pushPointer(engine::PointerAction::Down, at, finger);
    fingers_[finger] = {true, at};
}

void MonkeyPlayer::lift(int finger) {
    if (!fingers_[finger].down) return;
    engine_.input().pushPointer(engine::PointerAction::Up, fingers_[finger].at, finger);
    fingers_[finger].down = false;
}

void MonkeyPlayer::liftAll() {
    for (int f = 0; f < kFingers; ++f) lift(f);
}

void MonkeyPlayer::playOne() {
    ++events_;
    if (events_ % sceneEvery_ == 0 && !options_.scenes.empty()) {
        // Fingers come off first: a scene never starts with a press it did not see begin.
        liftAll();
        engine_.scenes().loadScene(options_.scenes[nextScene_++ % options_.scenes.size()]);
        waitFrames_ = 2;
        return;
    }
    std::uniform_int_distribution<int> pct(0, 99);
    const int roll = pct(rng_);
    const int finger = int(rng_() % kFingers);
    if (roll < 25) {  // a press, on a button half the time
        press(0, pct(rng_) < 50 ? buttonPoint() : randomPoint());
    } else if (roll < 50) {  // a move of a finger that is down: a drag
        for (int f = 0; f < kFingers; ++f)
            if (fingers_[f].down) {
                engine::Vec2 to = fingers_[f].at + engine::Vec2{float(int(rng_() % 241) - 120),
                                                                float(int(rng_() % 241) - 120)};
                engine_.input().pushPointer(engine::PointerAction::Move, to, f);
                fingers_[f].at = to;
            }
    } else if (roll < 72) {  // a release, sometimes of every finger at once
        if (pct(rng_) < 20)
            liftAll();
        else
            lift(finger);
    } else if (roll < 82) {  // two to four fingers at once
        const int n = 2 + int(rng_() % (kFingers - 1));
        for (int f = 0; f < n; ++f) press(f, randomPoint());
    } else if (roll < 88) {  // a move without a press (a mouse hovering)
        engine_.input().pushPointer(engine::PointerAction::Move, randomPoint(), finger);
    } else if (roll < 94) {  // the back key
        engine_.input().pushKey(engine::Key::Escape, true);
        backHeld_ = true;
    } else if (roll < 97) {
        engine_.time().timeScale = kTimeScales[rng_() % std::size(kTimeScales)];
    } else {
        const engine::Vec2 size = kSizes[rng_() % std::size(kSizes)];
        engine_.setScreenSize(int(size.x), int(size.y));
        if (auto* renderer = engine_.subsystem<engine::Renderer>()) {
            renderer->resize(int(size.x), int(size.y));
            renderer->drawNextFrame();
        }
    }
    // A frame drawn now and then, where the run has a renderer: what is drawn
    // is never read, so most frames are not.
    if (auto* renderer = engine_.subsystem<engine::Renderer>(); renderer && rng_() % 200 == 0)
        renderer->drawNextFrame();
    // Mostly the next frame; now and then long enough for an animation to finish.
    const int wait = pct(rng_);
    waitFrames_ = wait < 80 ? int(rng_() % 3) : wait < 97 ? 10 + int(rng_() % 30) : 120;
}
