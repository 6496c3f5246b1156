#include "shell/Loading_Start.h"

#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"

void Loading_Start::OnCheckStart() {
    startSequence(LoadingScene(), "LoadingScene");
}

engine::Sequence Loading_Start::LoadingScene() {
    co_await engine::Wait(0.3);
    progress = 0;
    sceneToLoad = scenes().loadSceneAsync(sceneName);
    if (!sceneToLoad) co_return;  // the engine has said why; the scene stays
    sceneToLoad->allowActivation = false;
    // The load holds at 0.9, so each step adds at most 0.01: a hundred steps at least.
    while (slider && slider->fillAmount < 1) {
        progress = sceneToLoad->progress / 90;
        slider->fillAmount = std::min(1.f, slider->fillAmount + progress);
        co_await engine::WaitRealtime(0.022);
    }
    co_await engine::Wait(1);
    CallToNextScene();
}

void Loading_Start::LoadNextScene() {
    CallToNextScene();
}

void Loading_Start::CallToNextScene() {
    // Nothing to collect or unload here: the engine frees a scene's objects when it goes.
    if (sceneToLoad) sceneToLoad->allowActivation = true;
}

const engine::MethodTable& Loading_Start::methods() const {
    static const auto table = engine::MethodTable::of<Loading_Start>({
        {"OnCheckStart", &Loading_Start::OnCheckStart},
        {"LoadNextScene", &Loading_Start::LoadNextScene},
        {"CallToNextScene", &Loading_Start::CallToNextScene},
    });
    return table;
}
