/*
 * Maps between world units and frame pixels for an unrotated view. The viewport's pixel size gives
 * the aspect, the aspect gives the visible half extents, and these give the one scale that both
 * conversions apply around the viewport's centre. Nothing is cached, so a resized frame or a moved
 * camera counts from the next call.
 */
#include "platform/render/Camera.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace engine {

// Disabled cameras are passed over even when tagged; the result is null when no camera is enabled.
Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.scene().findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    float w = float(engine().screenWidth()), h = float(engine().screenHeight());
    return {viewport.x * w, viewport.y * h, viewport.w * w, viewport.h * h};
}

float Camera::visibleHalfHeight() const {
    Rect px = pixelRect();
    float aspect = px.h > 0 ? px.w / px.h : designAspect;
    // Narrower than the design: grow the height so the design width fits.
    if (aspect < designAspect) return orthographicSize * designAspect / aspect;
    return orthographicSize;
}

float Camera::visibleHalfWidth() const {
    Rect px = pixelRect();
    float aspect = px.h > 0 ? px.w / px.h : designAspect;
    return visibleHalfHeight() * aspect;
}

float Camera::pixelsPerUnit() const {
    float hh = visibleHalfHeight();
    return hh > 0 ? pixelRect().h / (2 * hh) : 1.f;
}

Rect Camera::worldRect() const {
    Vec3 p = transform().position();
    float hw = visibleHalfWidth(), hh = visibleHalfHeight();
    return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    Rect px = pixelRect();
    Vec3 p = transform().position();
    float ppu = pixelsPerUnit();
    float x = p.x + (screen.x - (px.x + px.w * 0.5f)) / ppu;
    float y = p.y + (screen.y - (px.y + px.h * 0.5f)) / ppu;
    return {x, y, p.z + screen.z};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Rect px = pixelRect();
    Vec3 p = transform().position();
    float ppu = pixelsPerUnit();
    return {px.x + px.w * 0.5f + (world.x - p.x) * ppu, px.y + px.h * 0.5f + (world.y - p.y) * ppu,
            world.z - p.z};
}

}  // namespace engine
