#pragma once
// The curtain drawn over the screen while one scene is swapped for another.
// One lives for the whole run; a second copy removes itself.
#include <string>

#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

class LevelTransition : public engine::Behaviour<LevelTransition> {
public:
    engine::Handle<engine::Animator> anim;
    inline static engine::Static<engine::Handle<LevelTransition>> instance;
    bool bLoadScene = false;
    engine::Handle<engine::CanvasGroup> BlockAll;

    // The curtain in use, found among the scene's objects when none is cached.
    static LevelTransition* Instance(engine::Engine& engine);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void HideScene(std::string levelName);
    void ShowScene();
    void HideAndShowScene();

    engine::Sequence SetBlockAll(float time, bool blockRays);
    engine::Sequence LoadScene(std::string levelName);
    engine::Sequence WaitHideAndShowScene();
    const engine::MethodTable& methods() const override;

private:
    // Closed by HideScene: the next scene to load opens the curtain again.
    bool closedForLoad_ = false;
    int sceneLoadedListener_ = 0;
};
