/*
 * Escape and direct callers of Back take one path: leaveTheApplication wins over sceneName, and
 * does nothing if the dialog is not in the scene.
 */
#include "pairs/EscapeEvent.h"

#include "pairs/ConfirmDialog.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"

void EscapeEvent::update() {
    if (engine().input().keyDown(engine::Key::Escape)) Back();
}

void EscapeEvent::Back() {
    if (leaveTheApplication) {
        if (engine::Object* o = scene().find("ExitConfirmDialog"))
            if (auto* dialog = o->getComponent<ConfirmDialog>()) dialog->Show();
        return;
    }
    if (!sceneName.empty()) scenes().loadSceneAsync(sceneName);
}
