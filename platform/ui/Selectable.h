#pragma once
// Base of the UI controls the player presses: interactable flag, colour
// tint per state (normal, highlighted, pressed, disabled) on a target
// graphic, and the pointer state (inside, pressed).
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class Graphic;

enum class SelectionTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::rgb(245, 245, 245);
    Color pressedColor = Color::rgb(200, 200, 200);
    Color disabledColor = Color::rgb(200, 200, 200, 128);
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerEventFilter {
public:
    bool interactable = true;
    SelectionTransition transition = SelectionTransition::ColorTint;
    ColorBlock colors;
    // The graphic the tint applies to; by default the Graphic on this object.
    Handle<Graphic> targetGraphic;

    // Interactable and inside interactable canvas groups.
    bool isInteractable() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    SelectionState currentState() const;

    bool handlesPointer() const override { return true; }
    unsigned pointerEventMask() const override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;

    void awake() override;
    void onDisable() override;
    void update() override;

protected:
    Graphic* tintTarget() const;
    void applyTint(bool instant);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    float tintElapsed_ = 1e9f;
};

}  // namespace engine
