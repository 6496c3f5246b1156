/*
 * Keeps scene builders by name and switches the engine between scenes. loadScene and
 * loadSceneAsync only record a request for endOfFrame to carry out, while loadSceneNow switches
 * within the call. Both routes end in switchTo, which frees the old scene, builds and wakes the
 * new one, then tells the engine and the listeners.
 */
#include "platform/SceneLoader.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace engine {

void SceneLoader::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneLoader::hasScene(std::string_view name) const {
    return builders_.count(name) > 0;
}

std::vector<std::string> SceneLoader::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

bool SceneLoader::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        engine_.log().error("Scene '" + std::string(name) +
                            "' couldn't be loaded because it is not a scene of this game");
        return false;
    }
    // One slot only: a later request in the same frame replaces this one.
    pending_ = std::string(name);
    return true;
}

std::shared_ptr<SceneLoad> SceneLoader::loadSceneAsync(std::string_view name) {
    if (!hasScene(name)) {
        loadScene(name);  // logs
        return nullptr;
    }
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->name = std::string(name);
    return asyncLoad_;
}

int SceneLoader::onSceneLoaded(std::function<void(const std::string&)> fn) {
    listeners_.emplace_back(nextListenerId_, std::move(fn));
    return nextListenerId_++;
}

void SceneLoader::removeSceneLoaded(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

bool SceneLoader::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) return false;
    // Goes through pending_, so an earlier request still waiting there is dropped.
    std::string due = std::move(pending_);
    pending_.clear();
    switchTo(due, builders_.find(due)->second);
    return true;
}

void SceneLoader::switchTo(const std::string& name, const SceneBuilder& builder) {
    Scene& scene = engine_.scene();
    scene.releaseSceneObjects();
    sceneName_ = name;
    // Every object of the new scene exists before anyone hears awake.
    scene.setBuilding(true);
    builder(engine_);
    scene.setBuilding(false);
    scene.awakenAll();
    engine_.sceneLoaded();
    // A copy, so a listener may add or remove listeners; the change counts from the next load.
    auto listeners = listeners_;
    for (auto& l : listeners) l.second(sceneName_);
}

void SceneLoader::endOfFrame() {
    if (asyncLoad_ && !asyncLoad_->isDone) {
        // From 0 this reaches 0.9 on the third call and stays there until allowActivation is set;
        // the last step to 1 comes after the switch.
        asyncLoad_->progress = std::min(0.9f, asyncLoad_->progress + 0.3f);
        if (asyncLoad_->progress >= 0.9f && asyncLoad_->allowActivation)
            pending_ = asyncLoad_->name;
    }
    if (pending_.empty()) return;
    // Emptied before the switch, so a loadScene call made by the builder or a callback survives
    // for the next frame's end.
    std::string due = std::move(pending_);
    pending_.clear();
    // A plain loadScene of the same name completes the async load too.
    bool wasAsync = asyncLoad_ && asyncLoad_->name == due && !asyncLoad_->isDone;
    auto builder = builders_.find(due);
    if (builder != builders_.end()) switchTo(due, builder->second);
    if (wasAsync) {
        asyncLoad_->progress = 1;
        asyncLoad_->isDone = true;
        asyncLoad_.reset();
    }
}

}  // namespace engine
