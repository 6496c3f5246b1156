#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport,
// horizontally and/or vertically; on release the content keeps its velocity
// and slows down (inertia); elastic movement pulls it back inside the bounds.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Behaviour<ScrollView>,
                   public PointerEventFilter,
                   public PotentialDragHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to pull back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    Vec2 velocity;                    // canvas units per second
    Listeners<Vec2> onValueChanged;

    bool isDragging() const { return dragging_; }
    // 0..1 position of the content across its scroll range.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    void stopMovement() { velocity = {}; }

    bool handlesPointer() const override { return true; }
    unsigned pointerEventMask() const override;
    void onInitializePotentialDrag(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void lateUpdate() override;
    void onDisable() override;

private:
    Rect viewBounds() const;
    Rect contentBounds() const;
    Vec2 overflow(Vec2 delta) const;
    bool pointerToLocal(const PointerEvent& e, Vec2& local) const;
    void setContentPosition(Vec2 anchored);

    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
