/*
 * Gives each developer scene's build function a name in the engine's scene loader, so a scene is
 * built when it is loaded by that name.
 */
#include "examples/Examples.h"

#include "examples/CarGalleryScene.h"
#include "examples/DemoScene.h"
#include "examples/PhysicsDemoScene.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace examples {

void registerExamples(engine::Engine& engine) {
    engine::SceneLoader& scenes = engine.scenes();
    scenes.registerScene("Demo", buildDemoScene);
    scenes.registerScene("PhysicsDemo", buildPhysicsDemoScene);
    scenes.registerScene("CarGallery", buildCarGalleryScene);
}

}  // namespace examples
