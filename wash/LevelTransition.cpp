/*
 * Closes a curtain over the screen, loads a scene behind it and opens it again, with input blocked
 * meanwhile. HideScene starts the closing and LoadScene, and the scene-loaded listener set in
 * start then calls ShowScene. HideAndShowScene plays the same close and open without a load. The
 * object is kept across loads, so the listener is still there when the new scene arrives.
 */
#include "wash/LevelTransition.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"

LevelTransition* LevelTransition::Instance(engine::Engine& engine) {
    if (!instance) instance = engine.scene().findObjectOfType<LevelTransition>();
    return instance.get();
}

void LevelTransition::awake() {
    // Once Instance has cached one transition, another that wakes destroys its own object.
    if (instance && instance.get() != this) scene().destroy(object());
}

void LevelTransition::start() {
    scene().keepAcrossLoads(object());
    anim = getComponent<engine::Animator>();
    // The callback holds a handle rather than this, so it can test whether the transition still
    // exists.
    engine::Handle<LevelTransition> self(this);
    sceneLoadedListener_ = scenes().onSceneLoaded([self](const std::string&) {
        if (self && self->closedForLoad_) {
            self->closedForLoad_ = false;
            self->ShowScene();
        }
    });
}

void LevelTransition::onDestroy() {
    if (sceneLoadedListener_) scenes().removeSceneLoaded(sceneLoadedListener_);
}

void LevelTransition::HideScene(std::string levelName) {
    if (bLoadScene) return;
    bLoadScene = true;
    // An unblocking still waiting from an earlier ShowScene would otherwise free input while the
    // curtain closes.
    stopAllSequences();
    startSequence(SetBlockAll(0, true), "SetBlockAll");
    startSequence("LoadScene", levelName);
    if (anim) anim->setTrigger("tClose");
    // Only a load begun here makes the listener open the curtain.
    closedForLoad_ = true;
}

void LevelTransition::ShowScene() {
    startSequence(SetBlockAll(0, true), "SetBlockAll");
    if (anim) anim->setTrigger("tOpen");
    // Input stays blocked for 6 seconds in MainScene and for 1 second elsewhere.
    float t = scenes().activeSceneName() == "MainScene" ? 6.f : 1.f;
    startSequence(SetBlockAll(t, false), "SetBlockAll");
}

void LevelTransition::HideAndShowScene() {
    stopAllSequences();
    startSequence(SetBlockAll(0, true), "SetBlockAll");
    if (anim) {
        // An opening still pending would lift the curtain again after this close.
        anim->resetTrigger("tOpen");
        anim->setTrigger("tClose");
    }
    startSequence("WaitHideAndShowScene");
}

engine::Sequence LevelTransition::SetBlockAll(float time, bool blockRays) {
    if (!BlockAll)
        if (engine::Object* block = scene().find("BlockAll"))
            BlockAll = block->getComponent<engine::CanvasGroup>();
    co_await engine::Wait(time);
    // Tested again because the group may have gone during the wait.
    if (BlockAll) BlockAll->blocksRaycasts = blockRays;
}

engine::Sequence LevelTransition::LoadScene(std::string levelName) {
    co_await engine::Wait(1);
    // Requests made during the one-second wait were dropped; from here HideScene accepts a new
    // one.
    bLoadScene = false;
    scenes().loadScene(levelName);
}

engine::Sequence LevelTransition::WaitHideAndShowScene() {
    co_await engine::Wait(2);
    if (anim) {
        // A close asked for while the curtain was closing already is still
        // pending: cleared, or the curtain would close again once open.
        anim->resetTrigger("tClose");
        anim->setTrigger("tOpen");
    }
    startSequence(SetBlockAll(1, false), "SetBlockAll");
}

const engine::MethodTable& LevelTransition::methods() const {
    static const auto table = engine::MethodTable::of<LevelTransition>({
        {"HideScene", &LevelTransition::HideScene},
        {"ShowScene", &LevelTransition::ShowScene},
        {"HideAndShowScene", &LevelTransition::HideAndShowScene},
        {"LoadScene", &LevelTransition::LoadScene},
        {"WaitHideAndShowScene", &LevelTransition::WaitHideAndShowScene},
    });
    return table;
}
