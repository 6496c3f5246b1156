#pragma once
// A tool button: its pressed look, no click when the finger slides off, and
// the five stars its action has earned.
#include "platform/Component.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

class ButtonSelectTool : public engine::Behaviour<ButtonSelectTool> {
public:
    bool changeInteractable = true;
    bool bPointerIn = false;
    bool bPointerUp = true;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Button> btn;
    int stars = 0;

    void start() override;
    bool handlesPointer() const override { return true; }
    void onPointerDown(engine::PointerEvent& e) override;
    void onPointerUp(engine::PointerEvent& e) override;
    void onPointerExit(engine::PointerEvent& e) override;
    // A drag that starts on the button brings its tool and goes on dragging it.
    void onBeginDrag(engine::PointerEvent& e) override;

    void AddStar(int _stars);
    void ResetAllStars();
    const engine::MethodTable& methods() const override;
};
