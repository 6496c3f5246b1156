#pragma once
// The orthographic camera. It looks along +z; orthographicSize is half the
// visible height in world units for the design aspect (16:9). A window that
// is narrower than the design shows more height, a wider one more width, so
// the design area is always fully visible and nothing is stretched.
// The main camera is the first active camera tagged "MainCamera", else the
// first active camera.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 5.f;
    Color backgroundColor = Color::rgb(49, 77, 121);
    Rect viewport{0, 0, 1, 1};  // normalised part of the frame
    float designAspect = 16.f / 9.f;
    uint32_t cullingMask = 0xffffffffu;  // bit per Object::layer drawn and hit
    bool clearBackground = true;

    static Camera* main(const Engine& engine);

    // Screen pixels (origin bottom left) to world; screen.z is the distance in
    // front of the camera, which becomes the world z (camera z + distance).
    Vec3 screenToWorld(Vec3 screen) const;
    // World to screen pixels; z is the distance in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;

    // The viewport in frame pixels (origin bottom left).
    Rect pixelRect() const;
    // Half the visible extent in world units, after the aspect fit.
    float visibleHalfHeight() const;
    float visibleHalfWidth() const;
    // The visible world rectangle.
    Rect worldRect() const;
    float pixelsPerUnit() const;
    bool sees(int objectLayer) const { return (cullingMask >> (objectLayer & 31)) & 1u; }
};

}  // namespace engine
