#pragma once
// The dark overlay behind the dialogs, driven by its animator's "Running".
#include "platform/Component.h"
#include "platform/Static.h"

namespace engine {
class Animator;
}

class BlackArea : public engine::Behaviour<BlackArea> {
public:
    // The animator of the first overlay made.
    inline static engine::Static<engine::Handle<engine::Animator>> blackAreaAnimator;

    void awake() override;
    static void Show();
    static void Hide();
};
