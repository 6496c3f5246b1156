/*
 * Finds the upright box around the mask's four transformed corners, which also answers point
 * tests; without a RectTransform the result is an empty Rect.
 */
#include "platform/ui/Mask.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Rect Mask::screenRect(const Camera* camera) const {
    RectTransform* rt = object().getComponent<RectTransform>();
    if (!rt) return {};
    Rect r = rt->rect();
    r = {r.x - padding, r.y - padding, r.w + 2 * padding, r.h + 2 * padding};
    Mat4 m = transform().localToWorld();
    Canvas* c = object().getComponentInParent<Canvas>();
    bool world = c && c->effectiveMode() == CanvasMode::World;
    // World corners can't be turned into pixels without a camera, so the result is empty.
    if (world && !camera) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}) {
        Vec3 p = m.transformPoint(corner);
        // Corners on other canvases are in pixels already and need no projection.
        if (world) p = camera->worldToScreen(p);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Mask::containsScreenPoint(Vec2 screen, const Camera* camera) const {
    return screenRect(camera).contains(screen);
}

}  // namespace engine
