#include "content/scenes/Scenes.h"

#include "content/scenes/CarGalleryScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/MainSelectionScene.h"
#include "content/scenes/PhysicsDemoScene.h"
#include "content/scenes/SelectCarScene.h"
#include "content/scenes/SplashScene.h"
#include "content/scenes/drive/DriveScene.h"
#include "platform/Engine.h"
#include "shell/AdsInitilizer.h"
#include "shell/AssignAdIds_CB.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "wash/Gameplay.h"
#include "wash/LevelTransition.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

namespace content {

namespace {
// Class-wide state starts from its initial values with every run of the game.
void resetStatics() {
    Gameplay::Instance = nullptr;
    LevelTransition::instance = nullptr;
    SoundManager::ResetStatics();
    Tutorial::ResetStatics();
    MoveVehicle::ResetStatics();
    SelectCar::ResetStatics();
    MenuManager::ResetStatics();
    AssignAdIds_CB::ResetStatics();
    AdsInitilizer::ResetStatics();
}
}  // namespace

void registerScenes(engine::Engine& engine) {
    resetStatics();
    engine.registerScene("Demo", buildDemoScene);
    engine.registerScene("Gameplay", buildGameplayScene);
    engine.registerScene("PhysicsDemo", buildPhysicsDemoScene);
    engine.registerScene("CarGallery", buildCarGalleryScene);
    engine.registerScene("Intro", buildIntroScene);
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("MainScene", buildMainScene);
    engine.registerScene("Main_Selection", buildMainSelectionScene);
    engine.registerScene("SelectCar", buildSelectCarScene);
    drive::registerDriveScenes(engine);
}

// The start-up order begins with the privacy notice, whose bar opens "Splash".
std::string firstScene() {
    return "Intro";
}

}  // namespace content
