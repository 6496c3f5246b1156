#pragma once
// The dialog shown when the clock runs out.
#include "platform/Component.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class TimeOutDialog : public engine::Behaviour<TimeOutDialog> {
public:
    engine::Handle<engine::Animator> timeOutDialogAnimator;  // by default its own
    engine::Handle<engine::Image> timeOutDialogSpriteImage;  // by default its own

    void awake() override;
    void onDisable() override;
    void Show();
    void Hide();

    const engine::MethodTable& methods() const override;
};
