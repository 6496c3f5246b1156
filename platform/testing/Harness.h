#pragma once
// Drives a real engine without a window, the way a test wants it: a fresh
// data folder, a captured log, fixed frame steps and scripted touches.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"

namespace engine::testing {

// A temporary folder removed when the value goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct HarnessOptions {
    std::filesystem::path dataDir;  // empty: a fresh temporary folder
    uint32_t seed = 1;
    float frameTime = 1.f / 60.f;
    int width = 1920;
    int height = 1080;
    bool echoLog = false;  // copy the log to stderr as well
    // Adds subsystems and registers scenes before anything loads.
    std::function<void(Engine&)> setup;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    Engine& engine() { return *engine_; }
    Log& log() { return engine_->log(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    float frameTime() const { return options_.frameTime; }

    // Builds a scene right away from a builder, or by registered name.
    void build(const std::function<void(Engine&)>& builder, const std::string& name = "Test");
    bool load(const std::string& sceneName);

    void step(int frames = 1);
    void runFor(double seconds);  // game-clock seconds at the fixed frame time
    // Steps until pred holds; false if maxSeconds of frames passed first.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds);

    // Pointer input at screen pixels (origin bottom left). Each call queues
    // the event; it takes effect in the next step.
    void pointerDown(Vec2 screen, int id = 0);
    void pointerMove(Vec2 screen, int id = 0);
    void pointerUp(Vec2 screen, int id = 0);
    // Down, a frame, up, a frame.
    void tap(Vec2 screen);
    // Down at from, moves over frames steps to to, up; one frame per move.
    void drag(Vec2 from, Vec2 to, int frames = 10, bool release = true);
    void key(Key k);

    Object* find(const std::string& path) { return engine_->scene().find(path); }
    template <class T>
    T* component(const std::string& path) {
        Object* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // Destroys the engine (a clean quit) and starts a new one on the same data folder.
    void restart();

private:
    void makeEngine();

    HarnessOptions options_;
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
