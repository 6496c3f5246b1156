/*
 * Draws a scene, loads it in the background with activation held back, and releases it once the
 * bar is full and a further second has passed. LoadNextScene and CallToNextScene can release it
 * sooner.
 */
#include "shell/Loading_GamePlay.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"

void Loading_GamePlay::onEnable() {
    startSequence(LoadingScene(), "LoadingScene");
}

engine::Sequence Loading_GamePlay::LoadingScene() {
    // An empty list would leave nothing to draw or index.
    if (sceneName.empty()) co_return;
    index1 = random().range(0, int(sceneName.size()));
    co_await engine::Wait(0.1);
    if (slider) slider->fillAmount = 0;
    progress = 0;
    sceneToLoad = scenes().loadSceneAsync(sceneName[index1]);
    if (!sceneToLoad) co_return;
    sceneToLoad->allowActivation = false;
    while (slider && slider->fillAmount < 1) {
        // A load resting at 0.9 adds 0.9 / 90 = 0.01 a step, so the bar needs about a hundred
        // steps.
        progress = sceneToLoad->progress / 90;
        slider->fillAmount = std::min(1.f, slider->fillAmount + progress);
        co_await engine::WaitRealtime(0.0022);  // in practice one frame
    }
    co_await engine::Wait(1);
    CallToNextScene();
}

void Loading_GamePlay::LoadNextScene() {
    CallToNextScene();
}

void Loading_GamePlay::CallToNextScene() {
    if (sceneToLoad) sceneToLoad->allowActivation = true;
}

const engine::MethodTable& Loading_GamePlay::methods() const {
    static const auto table = engine::MethodTable::of<Loading_GamePlay>({
        {"LoadNextScene", &Loading_GamePlay::LoadNextScene},
        {"CallToNextScene", &Loading_GamePlay::CallToNextScene},
    });
    return table;
}
