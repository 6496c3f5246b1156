#include "pairs/EscapeEvent.h"

#include "platform/Engine.h"
#include "platform/SceneLoader.h"

void EscapeEvent::update() {
    if (!engine().input().keyDown(engine::Key::Escape) || sceneName.empty()) return;
    scenes().loadSceneAsync(sceneName);
}
