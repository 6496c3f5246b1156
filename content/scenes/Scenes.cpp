#include "content/scenes/Scenes.h"

#include "content/scenes/CarGalleryScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/PhysicsDemoScene.h"
#include "platform/Engine.h"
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
}
}  // namespace

void registerScenes(engine::Engine& engine) {
    resetStatics();
    engine.registerScene("Demo", buildDemoScene);
    engine.registerScene("Gameplay", buildGameplayScene);
    engine.registerScene("PhysicsDemo", buildPhysicsDemoScene);
    engine.registerScene("CarGallery", buildCarGalleryScene);
}

std::string firstScene() {
    return "Gameplay";
}

}  // namespace content
