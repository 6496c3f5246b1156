#pragma once
// A value between minValue and maxValue set by pressing and dragging along
// the slider's rectangle; the fill rectangle and the handle follow it.
#include "platform/Handle.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour<Slider, Selectable> {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;    // stretched from the start to the value
    Handle<RectTransform> handleRect;  // placed at the value
    Listeners<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);

    unsigned pointerEventMask() const override;
    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void lateUpdate() override;

private:
    void setFromPointer(const PointerEvent& e);
    void updateVisuals();
    float value_ = 0;
};

}  // namespace engine
