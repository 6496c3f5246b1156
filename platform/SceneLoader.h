#pragma once
// Scenes by name: each is registered with a builder that creates its
// objects. A load replaces the loaded scene at the end of the frame; a
// background load climbs to 0.9 and holds there until it is let through.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// A scene loading in the background: progress climbs to 0.9 and holds there
// until allowActivation is set; then the scene replaces the current one.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowActivation = true;
    bool isDone = false;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Every registered name, sorted.
    std::vector<std::string> sceneNames() const;
    // Takes effect at the end of the frame. An unknown name logs and keeps the scene.
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return sceneName_; }
    // Called after every scene load, once its objects are awake.
    int onSceneLoaded(std::function<void(const std::string&)> fn);
    void removeSceneLoaded(int id);
    // Builds the named scene right now (start-up and tests).
    bool loadSceneNow(std::string_view name);

    // At the end of the frame: moves a background load on and switches to
    // a scene that is due.
    void endOfFrame();

private:
    void switchTo(const std::string& name, const SceneBuilder& builder);

    Engine& engine_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::string sceneName_;
    std::string pending_;
    std::shared_ptr<SceneLoad> asyncLoad_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
