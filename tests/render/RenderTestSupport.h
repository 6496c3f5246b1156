#pragma once
// A small headless frame for picture tests: reading back a 320x180 frame is
// cheap, so tests draw a few things and compare pixels.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/testing/Harness.h"

namespace rendertest {

using namespace engine;

inline engine::testing::HarnessOptions options(int w = 320, int h = 180) {
    engine::testing::HarnessOptions o;
    o.width = w;
    o.height = h;
    o.setup = [](Engine& e) {
        e.addSubsystem(std::make_unique<Renderer>(e, RendererConfig{.headless = true}));
    };
    return o;
}

// Orthographic size 5 on a 320x180 frame: 18 pixels per world unit.
inline Camera& camera(Engine& e, Color background = Color::rgb(0, 0, 255)) {
    Object& o = e.scene().createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setLocalPosition({0, 0, -10});
    Camera& c = o.addComponent<Camera>();
    c.backgroundColor = background;
    return c;
}

// A solid square drawn through the public drawing contract.
class Square : public Behaviour<Square>, public Drawable {
public:
    Color color = Color::white();
    float half = 1;
    BlendMode blend = BlendMode::Alpha;
    void onEnable() override { attachTo(engine(), &object()); }
    void onDisable() override { detach(); }
    void draw(RenderContext& ctx) override {
        Vec3 p = transform().position();
        ctx.drawSolidQuad({Vec3{p.x - half, p.y - half, p.z}, Vec3{p.x + half, p.y - half, p.z},
                           Vec3{p.x + half, p.y + half, p.z}, Vec3{p.x - half, p.y + half, p.z}},
                          color, blend);
    }
};

inline Square& square(Engine& e, const std::string& name, Vec3 at, Color c, int order = 0) {
    Object& o = e.scene().createObject(name);
    o.transform().setLocalPosition(at);
    Square& s = o.addComponent<Square>();
    s.color = c;
    s.sortingOrder = order;
    return s;
}

// Colours match within a small tolerance (blending rounds).
inline ::testing::AssertionResult near(Color got, Color want, float tol = 3.f / 255.f) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << ") want ("
           << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

inline Renderer& renderer(engine::testing::Harness& h) {
    return *h.engine().subsystem<Renderer>();
}

}  // namespace rendertest
