/*
 * Runs one coroutine from the first frame to the scene change, with no input: 1.5 seconds of
 * waiting, then two short waits of 0.05 while the bar fills.
 */
#include "shell/SplashScene.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Image.h"

void SplashScene::start() {
    startSequence(LoadScene(), "LoadScene");
}

engine::Sequence SplashScene::LoadScene() {
    co_await engine::Wait(1.5);
    sceneToLoad = "MainScene";
    appStartedNumber = prefs().addInt("appStartedNumber", 1);
    // From 0 the steps give 0.5 and 1, both exact in a float, so the loop ends after two passes.
    while (myProgress < 1) {
        myProgress += 0.5f;
        if (progressBar) progressBar->fillAmount = myProgress;
        co_await engine::Wait(0.05);
    }
    scenes().loadScene(sceneToLoad);
}
