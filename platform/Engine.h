#pragma once
// The one engine context the app creates: it owns the clock, the log, the
// random source, the preference store, the scene and its objects, the
// scheduler of timed sequences and every subsystem, and runs the frame.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Input.h"
#include "platform/Invoker.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Subsystem.h"
#include "platform/Time.h"

namespace engine {

class Prefs;

struct EngineConfig {
    std::filesystem::path dataDir;  // empty: nothing is stored on disk
    uint32_t seed = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool headless = true;
};

using SceneBuilder = std::function<void(Engine&)>;

// A scene loading in the background: progress climbs to 0.9 and holds there
// until allowActivation is set; then the scene replaces the current one.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowActivation = true;
    bool isDone = false;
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
    Prefs& prefs() { return *prefs_; }
    Input& input() { return input_; }
    Services& services() { return services_; }
    Scheduler& scheduler() { return scheduler_; }
    Invoker& invoker() { return invoker_; }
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

    // Objects.
    Object& createObject(std::string name, Object* parent = nullptr);
    // Copies a whole object tree with its components; handles inside the copy
    // that pointed into the original now point at the copies.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    void destroy(Object& o, float delay = 0);
    void destroy(Component& c);
    void keepAcrossLoads(Object& o);

    // Finds an active object by name or by path ("Tools/TirePump").
    Object* find(std::string_view path) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            // The cheap activity test first: most components sit in inactive models.
            if (!c || (!includeInactive && !c->object().activeInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            // The cheap activity test first: most components sit in inactive models.
            if (!c || (!includeInactive && !c->object().activeInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    // Every root object: the persistent ones first, then the scene's.
    std::vector<Object*> roots() const;

    // Scenes.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Takes effect at the end of the frame. An unknown name logs and keeps the scene.
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return sceneName_; }
    // Called after every scene load, once its objects are awake.
    int onSceneLoaded(std::function<void(const std::string&)> fn);
    void removeSceneLoaded(int id);
    // Builds the named scene right now (start-up and tests).
    bool loadSceneNow(std::string_view name);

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

    // Components register here when added; used by Object.
    void componentAdded(Component& c);
    void activate(Component& c);
    void deactivate(Component& c);
    int liveComponentCount() const { return int(components_.size()) - deadComponents_; }

private:
    friend class Object;
    void runStarts();
    void fixedSteps();
    void flushDestroyed();
    void destroyNow(Object& o);
    void releaseTree(Object& o);
    void switchScene();
    void awakenTree(Object& o);
    std::unique_ptr<Object> detach(Object& o);
    std::unique_ptr<Object> cloneTree(const Object& src, Object* parent,
                                      std::vector<std::pair<const Trackable*, Trackable*>>& map);

    EngineConfig config_;
    Log log_;
    Time time_;
    Random random_;
    Input input_;
    Services services_;
    Scheduler scheduler_;
    Invoker invoker_;
    std::unique_ptr<Prefs> prefs_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::map<std::type_index, Subsystem*> subsystemIndex_;

    std::vector<std::unique_ptr<Object>> sceneRoots_;
    std::vector<std::unique_ptr<Object>> persistentRoots_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    int deadComponents_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<Handle<Object>> destroyQueue_;
    struct DelayedDestroy {
        Handle<Object> target;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    bool building_ = false;
    double fixedAccumulator_ = 0;

    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
