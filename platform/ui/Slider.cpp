/*
 * Maps a pointer position to a value and shows that value through the anchors of a fill and a
 * handle. Presses and drags become a fraction along the slider's rectangle, which setValue turns
 * into the stored value, the visuals and the notification. lateUpdate runs the stored value
 * through the same path, so a changed range takes effect without a call.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Claims drags as well, so a slider inside a scroll view keeps them instead of letting them bubble
// up.
unsigned Slider::pointerEventMask() const {
    return Selectable::pointerEventMask() | kBeginDrag | kDrag | kEndDrag;
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A reversed range works: from 10 to 0, the value 7.5 gives
    // 0.25.
    return maxValue == minValue ? 0.f : clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t, bool notify) {
    setValue(lerp(minValue, maxValue, clamp01(t)), notify);
}

void Slider::setValue(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Without a change there is no redraw and no notification, so a listener that sets the same
    // value again does not loop.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(v);
}

void Slider::setFromPointer(const PointerEvent& e) {
    if (!isInteractable()) return;
    RectTransform* rt = object().getComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->screenToLocal(e.position, local)) return;
    Rect r = rt->rect();
    float t = 0;
    switch (direction) {
        // The start of the direction is passed first. On a rectangle from -100 to 100, local x 50
        // gives 0.75 left to right and 0.25 right to left.
        case SliderDirection::LeftToRight:
            t = inverseLerp(r.x, r.xMax(), local.x);
            break;
        case SliderDirection::RightToLeft:
            t = inverseLerp(r.xMax(), r.x, local.x);
            break;
        case SliderDirection::BottomToTop:
            t = inverseLerp(r.y, r.yMax(), local.y);
            break;
        case SliderDirection::TopToBottom:
            t = inverseLerp(r.yMax(), r.y, local.y);
            break;
    }
    setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEvent& e) {
    // Keeps the pressed flag that drives the tint.
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Slider::onBeginDrag(PointerEvent& e) {
    setFromPointer(e);
}
void Slider::onDrag(PointerEvent& e) {
    setFromPointer(e);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    Vec2 lo, hi;
    switch (direction) {
        case SliderDirection::LeftToRight:
            lo = {0, 0}, hi = {t, 1};
            break;
        case SliderDirection::RightToLeft:
            lo = {1 - t, 0}, hi = {1, 1};
            break;
        case SliderDirection::BottomToTop:
            lo = {0, 0}, hi = {1, t};
            break;
        case SliderDirection::TopToBottom:
            lo = {0, 1 - t}, hi = {1, 1};
            break;
    }
    // Compared first because lateUpdate comes here each time, and setting anchors lays the
    // rectangle out again.
    if (RectTransform* f = fillRect.get(); f && (f->anchorMin() != lo || f->anchorMax() != hi))
        f->setAnchors(lo, hi);
    if (RectTransform* h = handleRect.get()) {
        bool horizontal =
            direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
        float at =
            direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom
                ? 1 - t
                : t;
        // Both anchors share one point along the slider, so the handle's length there comes from
        // its size delta; across it, the handle stretches with its parent.
        Vec2 a = horizontal ? Vec2{at, 0} : Vec2{0, at};
        Vec2 b = horizontal ? Vec2{at, 1} : Vec2{1, at};
        if (h->anchorMin() != a || h->anchorMax() != b) h->setAnchors(a, b);
    }
}

void Slider::lateUpdate() {
    // Scripts may change the range; keep the value inside it and the visuals on it.
    float v = value_;
    setValue(v);
    // Needed even when setValue returns early: if maxValue goes from 10 to 20, a value of 5 stays,
    // but its fraction drops from 0.5 to 0.25.
    updateVisuals();
}

}  // namespace engine
