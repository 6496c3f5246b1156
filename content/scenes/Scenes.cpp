#include "content/scenes/Scenes.h"

#include "content/scenes/BalloonsScene.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/GrownUpsGatePanel.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/MainSelectionScene.h"
#include "content/scenes/SelectCarScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/drive/DriveScene.h"
#include "content/scenes/pairs/PairsScenes.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace content {

void registerScenes(engine::Engine& engine) {
    // Nothing leaves the game without a grown-up.
    installGrownUpsGate(engine);
    engine::SceneLoader& scenes = engine.scenes();
    scenes.registerScene("Gameplay", buildGameplayScene);
    scenes.registerScene("Intro", buildIntroScene);
    scenes.registerScene("Splash", buildSplashScene);
    scenes.registerScene("MainScene", buildMainScene);
    scenes.registerScene("Main_Selection", buildMainSelectionScene);
    // The pairs game's home button leads here: the same games' screen.
    scenes.registerScene("Mini_GamesSelection", buildMainSelectionScene);
    scenes.registerScene("SelectCar", buildSelectCarScene);
    scenes.registerScene("Balloons", buildBalloonsScene);
    pairs::registerPairsScenes(scenes);
    drive::registerDriveScenes(engine);
}

// The start-up order begins with the privacy notice, whose bar opens "Splash".
std::string firstScene() {
    return "Intro";
}

}  // namespace content
