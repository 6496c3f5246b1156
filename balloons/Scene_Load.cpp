/*
 * Loads the scene named in scene_string when loadingSceneHandler runs; the method table lists that
 * handler by name.
 */
#include "balloons/Scene_Load.h"

#include "platform/SceneLoader.h"

void Scene_Load::loadingSceneHandler() {
    scenes().loadScene(scene_string);
}

const engine::MethodTable& Scene_Load::methods() const {
    static const auto table = engine::MethodTable::of<Scene_Load>({
        {"loadingSceneHandler", &Scene_Load::loadingSceneHandler},
    });
    return table;
}
