/*
 * Runs a headless engine for tests. The constructor settles the data folder, then makeEngine()
 * builds the engine and calls the setup hook; restart() repeats only that second half, so saved
 * data carries over. Input helpers queue events on the engine, and step() lets it consume them at
 * the fixed frame time.
 */
#include "platform/testing/Harness.h"

#include "platform/Engine.h"
#include "platform/SceneLoader.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace engine::testing {

// Process id, a per-process counter and a random part keep folders apart between parallel runs and
// between several values in one test.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("carwash-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = options_.dataDir;
    }
    makeEngine();
}

Harness::~Harness() {
    // The engine shuts down while its data folder still exists; temp_ deletes the folder after
    // this body.
    engine_.reset();
}

void Harness::makeEngine() {
    EngineConfig config;
    config.dataDir = dataDir_;
    config.seed = options_.seed;
    config.screenWidth = options_.width;
    config.screenHeight = options_.height;
    config.headless = true;
    engine_ = std::make_unique<Engine>(config);
    engine_->log().setCapture(true);
    engine_->log().setEchoToStderr(options_.echoLog);
    if (options_.setup) options_.setup(*engine_);
}

void Harness::restart() {
    // The old engine must be gone before the new one uses the folder; assigning over it would
    // build the new one first.
    engine_.reset();
    makeEngine();
}

void Harness::build(const std::function<void(Engine&)>& builder, const std::string& name) {
    engine_->scenes().registerScene(name, builder);
    engine_->scenes().loadSceneNow(name);
}

bool Harness::load(const std::string& sceneName) {
    return engine_->scenes().loadSceneNow(sceneName);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step(options_.frameTime);
}

void Harness::runFor(double seconds) {
    // Rounds to the nearest frame: 0.5 s over the float 1/60 gives about 29.999998, which plain
    // truncation would turn into 29 instead of 30.
    int frames = int(seconds / options_.frameTime + 0.5);
    step(frames);
}

bool Harness::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    int frames = int(maxSeconds / options_.frameTime + 0.5);
    // pred is tested before each step and once after the last, so maxSeconds 0 still tests it once
    // without stepping.
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        step();
    }
    return pred();
}

void Harness::pointerDown(Vec2 screen, int id) {
    engine_->input().pushPointer(PointerAction::Down, screen, id);
}
void Harness::pointerMove(Vec2 screen, int id) {
    engine_->input().pushPointer(PointerAction::Move, screen, id);
}
void Harness::pointerUp(Vec2 screen, int id) {
    engine_->input().pushPointer(PointerAction::Up, screen, id);
}

void Harness::tap(Vec2 screen) {
    pointerDown(screen);
    step();
    pointerUp(screen);
    step();
}

void Harness::drag(Vec2 from, Vec2 to, int frames, bool release) {
    pointerDown(from);
    step();
    for (int i = 1; i <= frames; ++i) {
        pointerMove(Vec2::lerp(from, to, float(i) / float(frames)));
        step();
    }
    // Without release the pointer stays down, and the caller has to lift it.
    if (release) {
        pointerUp(to);
        step();
    }
}

void Harness::key(Key k) {
    engine_->input().pushKey(k, true);
    step();
    engine_->input().pushKey(k, false);
    step();
}

}  // namespace engine::testing
