#include "pairs/EscapeEvent.h"

#include "platform/SceneLoader.h"
#include "platform/Engine.h"

void EscapeEvent::update() {
    if (!engine().input().keyDown(engine::Key::Escape) || sceneName.empty()) return;
    scenes().loadSceneAsync(sceneName);
}
