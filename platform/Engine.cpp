#include "platform/Engine.h"

#include <algorithm>

#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/Static.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      services_(log_),
      scheduler_(time_),
      invoker_(time_) {
    // A new engine is a new run of the game: class-wide state starts afresh.
    StaticField::resetAll();
    std::string prefsPath = ":memory:";
    if (!config_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config_.dataDir, ec);
        if (ec)
            log_.warning("cannot create data folder " + config_.dataDir.string() + ": " +
                         ec.message());
        prefsPath = (config_.dataDir / "prefs.sqlite3").string();
    }
    if (config_.prefsMeanwhile)
        // The store is nobody else's until openedPrefs() takes it; the log locks for itself.
        prefsOpening_ = std::async(std::launch::async, [prefsPath, this] {
            return std::make_unique<Prefs>(prefsPath, log_);
        });
    else
        prefs_ = std::make_unique<Prefs>(prefsPath, log_);
    scene_ = std::make_unique<Scene>(*this);
    loader_ = std::make_unique<SceneLoader>(*this);
}

Engine::~Engine() {
    shutdown();
    // Subsystems go after every object, since components talk to them when they die.
    loader_.reset();
    scene_.reset();
    // Class-wide state may hold pictures or sounds of this run: they must go
    // while the renderer and the sound device that made them still live.
    StaticField::resetAll();
    subsystemIndex_.clear();
    while (!subsystems_.empty()) subsystems_.pop_back();
}

Prefs& Engine::openedPrefs() {
    prefs_ = prefsOpening_.get();
    return *prefs_;
}

void Engine::objectDestroyed(Object& o) {
    for (auto& s : subsystems_) s->onObjectDestroyed(o);
}

void Engine::sceneLoaded() {
    for (auto& s : subsystems_) s->onSceneLoaded();
}

// --- the frame -----------------------------------------------------------------

void Engine::fixedSteps() {
    fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
    const double step = time_.fixedDeltaTime;
    float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        time_.deltaTime = float(step);
        scene_->forEachRunning([](Component& c) { c.fixedUpdate(); });
        for (auto& s : subsystems_) s->physicsStep(float(step));
        ++time_.physicsStepCount;
        time_.fixedTime += step;
        time_.inFixedStep = false;
        scheduler_.resumeAfterPhysicsStep();
    }
    time_.deltaTime = frameDelta;
}

void Engine::step(float dt) {
    if (paused_) return;
    // A store still opening is waited for here at the latest: nothing of a
    // frame runs beside it (the log's switch included).
    prefs();
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    time_.realtime += dt;
    ++time_.frameCount;

    input_.beginFrame();
    services_.reapHelpers();
    scene_->runStarts();
    fixedSteps();
    for (auto& s : subsystems_) s->beforeUpdate();

    scene_->forEachRunning([](Component& c) { c.update(); });
    invoker_.run();
    scheduler_.resumeAfterUpdate();
    for (auto& s : subsystems_) s->afterUpdate(time_.deltaTime);
    scene_->forEachRunning([](Component& c) { c.lateUpdate(); });
    for (auto& s : subsystems_) s->afterLateUpdate();
    scheduler_.resumeEndOfFrame();
    for (auto& s : subsystems_) s->endOfFrame();

    scene_->flushDestroyed(time_.time);
    loader_->endOfFrame();
    scene_->compact();
}

void Engine::pause(bool paused) {
    // Minimising and going to the background both report: tell each change once.
    if (paused == paused_) return;
    paused_ = paused;
    scene_->forEachAwake([paused](Component& c) { c.onApplicationPause(paused); });
    if (paused) prefs().flush();
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    scene_->forEachAwake([](Component& c) { c.onApplicationQuit(); });
    prefs().flush();
    scene_->releaseAll();
    scheduler_.stopEverything();
}

}  // namespace engine
