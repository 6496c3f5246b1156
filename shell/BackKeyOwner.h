#pragma once
// Marks a scene whose own component answers the back key (the pairs game's
// EscapeEvent). While one is active in the scene, EscapeButtonManager leaves
// the key alone, so a press is never acted on twice.
#include "platform/Component.h"
#include "platform/Scene.h"

class BackKeyOwner : public engine::Behaviour<BackKeyOwner> {
public:
    static bool inScene(const engine::Scene& scene) {
        const BackKeyOwner* owner = scene.findObjectOfType<BackKeyOwner>();
        return owner && owner->enabled();
    }
};
