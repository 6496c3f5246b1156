#pragma once
// A yes-or-no dialog ("ResetGameConfirmDialog", "ExitConfirmDialog") over the
// dark overlay "BlackArea": both come and go by their animators.
#include "platform/Component.h"

namespace engine {
class Animator;
}

class ConfirmDialog : public engine::Behaviour<ConfirmDialog> {
public:
    engine::Handle<engine::Animator> animator;           // by default its own
    engine::Handle<engine::Animator> blackAreaAnimator;  // by default that of "BlackArea"

    void awake() override;
    void Show();
    void Hide();
};
