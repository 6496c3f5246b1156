#pragma once
// Clips the UI children of its object to its rectangle (the screen-aligned
// bounds of the rectangle, which is the rectangle itself unless it is
// rotated), or to the shape of its image. Points outside the mask do not hit the children either.
// With showMaskGraphic off the object's own image only shapes the mask and is not drawn.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Camera;

class Mask : public Behaviour<Mask> {
public:
    bool showMaskGraphic = true;
    // Extra clip margin in canvas units (negative shrinks the mask).
    float padding = 0;
    // Clip to the shape of this object's image (its alpha) rather than its
    // rectangle. Meant for masks that are not rotated; hit tests still use the
    // rectangle. Falls back to the rectangle where the renderer has no layers.
    bool shapeFromImage = false;

    // The clip rectangle in frame pixels (origin bottom left).
    Rect screenRect(const Camera* camera) const;
    bool containsScreenPoint(Vec2 screen, const Camera* camera) const;
};

}  // namespace engine
