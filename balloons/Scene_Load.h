#pragma once
// A button that opens a scene by name.
#include <string>

#include "platform/Component.h"

class Scene_Load : public engine::Behaviour<Scene_Load> {
public:
    std::string scene_string;

    void loadingSceneHandler();
    const engine::MethodTable& methods() const override;
};
