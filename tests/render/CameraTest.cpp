// Screen and world points through the orthographic camera, at a depth, for
// frames of any shape.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Builds a scene with one tagged orthographic camera, which the tests use to check point
// conversion, the visible area, viewports and the choice of main camera. The expected numbers rest
// on the default size of 5, half the frame's height in units at 16:9. The scene in the harness
// holds the camera, so the harness must outlive the returned reference.
Camera& makeCamera(Harness& h, Vec3 at, float size = 5) {
    Camera* cam = nullptr;
    h.build([&](Engine& e) {
        Object& o = e.scene().createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setLocalPosition(at);
        cam = &o.addComponent<Camera>();
        cam->orthographicSize = size;
    });
    return *cam;
}

TEST(Camera, ScreenToWorldAndBack) {
    Harness h;
    Camera& cam = makeCamera(h, {2, -1, -10});
    // Screen z is the distance in front of the camera, so with the camera at z -10 a depth of 10
    // lands on world z 0. Screen y grows upwards from the bottom left: (1068, 432) is 108 pixels
    // right of and 108 below the centre, one unit each way, giving (3, -2).
    struct Case {
        Vec3 screen, world;
    };
    // 1920x1080, size 5: 108 pixels per unit, the centre of the frame at the camera.
    const Case cases[] = {
        {{960, 540, 0}, {2, -1, -10}},
        {{960, 540, 10}, {2, -1, 0}},
        {{960, 540, 100}, {2, -1, 90}},
        {{0, 0, 10}, {2 - 960.f / 108, -1 - 5, 0}},
        {{1920, 1080, 10}, {2 + 960.f / 108, -1 + 5, 0}},
        {{1068, 432, 10}, {3, -2, 0}},
    };
    for (const Case& c : cases) {
        Vec3 w = cam.screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
        Vec3 s = cam.worldToScreen(c.world);
        // Pixels get a wider tolerance than units, because near 1920 neighbouring floats are
        // already about 0.0001 apart.
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
}

TEST(Camera, TheDesignAreaStaysVisibleOnEveryShape) {
    struct Case {
        int w, h;
        float halfWidth, halfHeight;
    };
    // Half the design width, about 8.89 units. A 2048x1536 frame keeps that width and shows 8.89 *
    // 0.75, about 6.67 units, above and below the centre.
    const float design = 5 * 16.f / 9.f;
    const Case cases[] = {
        {1920, 1080, design, 5},
        {1280, 720, design, 5},
        {2400, 1080, 5 * 2400.f / 1080, 5},          // wider: more width
        {2048, 1536, design, design * 1536 / 2048},  // narrower: more height
        {1080, 1080, design, design},
    };
    for (const Case& c : cases) {
        engine::testing::HarnessOptions o;
        o.width = c.w;
        o.height = c.h;
        Harness h(o);
        Camera& cam = makeCamera(h, {0, 0, -10});
        EXPECT_NEAR(cam.visibleHalfWidth(), c.halfWidth, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(cam.visibleHalfHeight(), c.halfHeight, 1e-3f) << c.w << "x" << c.h;
        // A unit is as many pixels across as it is up: nothing stretches.
        Vec3 a = cam.worldToScreen({0, 0, 0}), b = cam.worldToScreen({1, 1, 0});
        EXPECT_NEAR(b.x - a.x, b.y - a.y, 1e-3f);
    }
}

TEST(Camera, ViewportMapsIntoItsPartOfTheFrame) {
    Harness h;
    Camera& cam = makeCamera(h, {0, 0, -10});
    // The viewport is given in fractions of the frame, so the camera's centre moves to x = 960 +
    // 480 = 1440.
    cam.viewport = {0.5f, 0, 0.5f, 1};  // right half, 960x1080
    EXPECT_EQ(cam.pixelRect(), (Rect{960, 0, 960, 1080}));
    Vec3 centre = cam.worldToScreen({0, 0, 0});
    EXPECT_NEAR(centre.x, 1440, 1e-3f);
    EXPECT_NEAR(centre.y, 540, 1e-3f);
    // 960x1080 is narrower than 16:9: the design width fits in 960 pixels.
    EXPECT_NEAR(cam.pixelsPerUnit(), 960 / (2 * 5 * 16.f / 9.f), 1e-3f);
}

// The tagged camera is made second, so being first in the scene can't be what selects it. An
// inactive object and a disabled component each take a camera out of the choice, and with none
// left the result is null.
TEST(Camera, MainPrefersTheTaggedCamera) {
    Harness h;
    Camera *plain = nullptr, *tagged = nullptr;
    h.build([&](Engine& e) {
        plain = &e.scene().createObject("Other").addComponent<Camera>();
        Object& m = e.scene().createObject("Main Camera");
        m.setTag("MainCamera");
        tagged = &m.addComponent<Camera>();
    });
    EXPECT_EQ(Camera::main(h.engine()), tagged);
    tagged->object().setActive(false);
    EXPECT_EQ(Camera::main(h.engine()), plain);
    plain->setEnabled(false);
    EXPECT_EQ(Camera::main(h.engine()), nullptr);
}

}  // namespace
