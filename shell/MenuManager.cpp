/*
 * Forwards button presses to an object, the scene loader or the sound manager, and turns a failed
 * load into a warning.
 */
#include "shell/MenuManager.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"

#include "shell/SoundManager.h"

// Null and an already active object are passed over, so setActive runs only for a real change.
void MenuManager::EnableObject(engine::Object* o) {
    if (o && !o->activeSelf()) o->setActive(true);
}

void MenuManager::DisableObject(engine::Object* o) {
    if (o && o->activeSelf()) o->setActive(false);
}

namespace {
// The engine says why itself; this line names the caller's side of it.
void reportUnknown(engine::Log& log, const std::string& levelName) {
    log.warning("Can't load scene: '" + levelName + "' is not a scene of this game");
}
}  // namespace

// An empty name gets its own warning and does not reach the loader; a name the loader turns down
// is reported with the name in it.
void MenuManager::LoadScene(std::string levelName) {
    if (levelName.empty()) {
        log().warning("Can't load scene: Level name to set");
        return;
    }
    if (!scenes().loadScene(levelName)) reportUnknown(log(), levelName);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
    if (levelName.empty()) {
        log().warning("Can't load scene: Level name to set");
        return;
    }
    if (!scenes().loadSceneAsync(levelName)) reportUnknown(log(), levelName);
}

void MenuManager::btnClicked_PlaySound() {
    // Instance is null while no sound manager exists; the press is then silent.
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

const engine::MethodTable& MenuManager::methods() const {
    static const auto table = engine::MethodTable::of<MenuManager>({
        {"LoadScene", &MenuManager::LoadScene},
        {"LoadSceneAsync", &MenuManager::LoadSceneAsync},
        {"btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound},
    });
    return table;
}
