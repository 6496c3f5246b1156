#include "content/scenes/Scenes.h"

#include "content/scenes/DemoScene.h"
#include "platform/Engine.h"

namespace content {

void registerScenes(engine::Engine& engine) { engine.registerScene("Demo", buildDemoScene); }

std::string firstScene() { return "Demo"; }

}  // namespace content
