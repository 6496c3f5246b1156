#pragma once
// Settings for a whole UI subtree: its alpha (multiplied down the tree),
// whether its selectables are interactable, and whether the pointer can hit
// it. A full-screen image under a group that blocks raycasts is how a scene
// blocks all input ("BlockAll").
#include "platform/Component.h"

namespace engine {

class Object;

class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group on an object and above it.
    static float alphaOf(const Object& o);
    static bool interactableOf(const Object& o);
    static bool blocksRaycastsOf(const Object& o);
};

}  // namespace engine
