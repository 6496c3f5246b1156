#pragma once
// The one engine context the app creates: it owns the clock, the log, the
// random source, the preference store, the scene with its objects, the scene
// loader, the scheduler of timed sequences and every subsystem, and runs the
// frame in a fixed order (see step()).
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/Input.h"
#include "platform/Invoker.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Subsystem.h"
#include "platform/Time.h"

namespace engine {

class Object;
class Prefs;
class Scene;
class SceneLoader;

struct EngineConfig {
    std::filesystem::path dataDir;  // empty: nothing is stored on disk
    uint32_t seed = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool headless = true;
    // The store opens on a thread of its own, and the first use waits for it:
    // a fresh store's making waits on the disk, while a window opens meanwhile.
    bool prefsMeanwhile = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Prefs& prefs() { return prefs_ ? *prefs_ : openedPrefs(); }
    Input& input() { return input_; }
    Services& services() { return services_; }
    Scheduler& scheduler() { return scheduler_; }
    Invoker& invoker() { return invoker_; }
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    SceneLoader& scenes() { return *loader_; }
    const SceneLoader& scenes() const { return *loader_; }
    const EngineConfig& config() const { return config_; }
    int screenWidth() const { return config_.screenWidth; }
    int screenHeight() const { return config_.screenHeight; }
    void setScreenSize(int w, int h) {
        config_.screenWidth = w;
        config_.screenHeight = h;
    }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }

    // Subsystems, found by type.
    template <class S>
    S& addSubsystem(std::unique_ptr<S> s) {
        S& ref = *s;
        subsystemIndex_[std::type_index(typeid(S))] = s.get();
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* subsystem() const {
        auto it = subsystemIndex_.find(std::type_index(typeid(S)));
        return it == subsystemIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Runs one frame of dt real seconds; while paused, a frame is skipped.
    void step(float dt);
    // The application goes to the background (window minimised) or comes back:
    // every component hears it once, and while paused no time passes at all,
    // as on a phone, where a paused app gets no frames.
    void pause(bool paused);
    bool paused() const { return paused_; }
    // Sends quit to every component, flushes the store and empties the world.
    void shutdown();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The random player starts the game again where a child would.
    void cancelQuit() { quitRequested_ = false; }

    // Tell the subsystems (called by the scene and the scene loader).
    void objectDestroyed(Object& o);
    void sceneLoaded();

private:
    void fixedSteps();
    Prefs& openedPrefs();

    EngineConfig config_;
    Log log_;
    Time time_;
    Random random_;
    Input input_;
    Services services_;
    Scheduler scheduler_;
    Invoker invoker_;
    std::unique_ptr<Prefs> prefs_;
    std::future<std::unique_ptr<Prefs>> prefsOpening_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::map<std::type_index, Subsystem*> subsystemIndex_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneLoader> loader_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
