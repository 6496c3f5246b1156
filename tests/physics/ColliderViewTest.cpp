// The collider view draws shapes where the physics world has them.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/ColliderView.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace physics_test;
using engine::testing::Harness;

namespace {

// Drops a ball onto an edge, captures one headless frame and compares single pixels with the
// colours the collider views were given, so the drawing is checked against where the body came to
// rest. World points are turned into pixels by hand, 18 to the unit, and image y grows upwards
// like world y. The comparison allows 0.02 per channel and ignores alpha.
bool near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f &&
           std::fabs(a.b - b.b) < 0.02f;
}

TEST(ColliderView, DrawsTheBallWhereItsBodyCameToRest) {
    auto o = physicsOptions();
    o.width = 320;
    o.height = 180;  // orthographic size 5: 18 pixels per unit, origin at (160, 90)
    o.setup = [](Engine& e) {
        e.addSubsystem(std::make_unique<Physics>(e));
        e.addSubsystem(std::make_unique<Renderer>(e, RendererConfig{.headless = true}));
    };
    Harness h(o);
    const Color sky = Color::rgb(0, 0, 255), ball = Color::rgb(255, 0, 0),
                ground = Color::rgb(0, 255, 0);
    h.build([&](Engine& e) {
        Object& cam = e.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setLocalPosition({0, 0, -10});
        cam.addComponent<Camera>().backgroundColor = sky;
        auto& floor = makeEdge(e, "Ground", {{-10, -2}, {10, -2}}).addComponent<ColliderView>();
        floor.color = ground;
        floor.fillBelow = 5;
        auto& view = makeBall(e, "Ball", {0, 3}, 1).addComponent<ColliderView>();
        view.color = ball;
        // With the spokes in the ball's colour, the centre pixel reads the same whether or not a
        // spoke covers it.
        view.spokeColor = ball;
    });
    h.runFor(3);  // it falls from y 3 to rest on the ground, its centre at y -1
    PixelImage img = h.engine().subsystem<Renderer>()->capture();
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(near(img.at(160, 90 - 18), ball)) << "the ball's centre";
    EXPECT_TRUE(near(img.at(160, 90 + 18 + 9), sky)) << "where the ball started";
    EXPECT_TRUE(near(img.at(20, 90 - 2 * 18 - 1), ground)) << "the edge's line";
    // Pixel y 36 is world y -3, one unit under the edge and so inside the fill's depth of 5.
    EXPECT_TRUE(near(img.at(20, 90 - 3 * 18), Color::lerp(sky, ground, 0.6f)))
        << "the ground below it, lighter";
}

}  // namespace
