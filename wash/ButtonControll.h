#pragma once
// The pressed look of an ordinary button; a finger that slides off does not click.
#include "platform/Component.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class ButtonControll : public engine::Behaviour<ButtonControll> {
public:
    bool changeInteractable = true;
    bool bPointerIn = false;
    bool bPointerUp = true;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Button> btn;

    void start() override;
    bool handlesPointer() const override { return true; }
    void onPointerDown(engine::PointerEvent& e) override;
    void onPointerUp(engine::PointerEvent& e) override;
    void onPointerExit(engine::PointerEvent& e) override;
};

// The press behaviour both button classes share.
namespace buttonpress {
void down(bool changeInteractable, bool& bPointerIn, bool& bPointerUp, engine::Button* btn,
          engine::Animator* anim);
void up(bool& bPointerIn, bool& bPointerUp, engine::Animator* anim);
void exit(bool changeInteractable, bool& bPointerIn, engine::Button* btn, engine::Animator* anim);
}  // namespace buttonpress
