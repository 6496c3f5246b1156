/*
 * Taps an object found by path: the main camera turns its world position into the screen point to
 * tap.
 */
#include "WashFixture.h"

#include "platform/Object.h"
#include "platform/render/Camera.h"

void WashFixture::tapObject(const std::string& path) {
    engine::Object* o = h.find(path);
    ASSERT_NE(o, nullptr) << path;
    engine::Camera* cam = engine::Camera::main(h.engine());
    ASSERT_NE(cam, nullptr);
    engine::Vec3 screen = cam->worldToScreen(o->transform().position());
    h.tap(screen.xy());
}
