#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (0..1
// of the parent), pivot (0..1 of itself), anchored position (pivot relative
// to the anchor point) and size delta (size minus the anchors' span). It
// places the object's Transform: the local x and y follow from the layout,
// and a script that moves the Transform directly moves the rectangle with it
// (the anchored position is read back from the Transform).
// Units are canvas units; a screen canvas scales them to pixels.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/RenderContext.h"

namespace engine {

class RectTransform : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    // Each setter keeps the other values (as a layout editor would).
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // Stretches over the whole parent with the given inset (0: fill it).
    void stretch(float inset = 0);

    // Corner offsets from the anchors: offsetMin of the lower-left corner
    // from anchorMin, offsetMax of the upper-right corner from anchorMax.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    // The rectangle in local units with the pivot at the origin.
    Rect rect() const;
    Vec2 size() const { return {rect().w, rect().h}; }
    // Sets the size, whatever the anchors (changes sizeDelta).
    void setSize(Vec2 size);
    // Corners in world space (screen pixels on a screen canvas):
    // bottom-left, bottom-right, top-right, top-left.
    Quad worldCorners() const;
    // Local point (pivot origin) of a world point on this rectangle's plane
    // along the z axis; false if the plane is edge-on.
    bool worldToLocal(Vec3 worldOrigin, Vec2& local) const;

    // Local point (pivot origin) under a screen point, through the main
    // camera for a world canvas; false if the rectangle is edge-on.
    bool screenToLocal(Vec2 screen, Vec2& local) const;
    // Places this rectangle and its parents now (the canvas does it every
    // frame; call it to read positions right after changing a parent).
    void layoutChain();

    // The parent's rectangle component, if the parent has one.
    RectTransform* parentRect() const;
    // Writes the Transform's local x, y from the layout; the canvas calls it
    // every frame, parents first.
    void applyLayout();

private:
    Vec2 anchorReference(const Rect& parent) const;
    Rect parentRectValue() const;
    void adoptTransformMoves();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{0, 0};
    // The local x, y last written, to notice direct moves of the Transform.
    Vec2 writtenLocal_{0, 0};
    bool written_ = false;
};

}  // namespace engine
