// Animation meeting the drawing layer: clips keying sprite renderers and UI
// images, and particles showing up in a drawn frame.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/anim/AnimTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// The sprite has no texture. That is enough here, since the test compares which sprite is set and
// draws nothing.
std::shared_ptr<Sprite> blankSprite(const std::string& name) {
    auto s = Sprite::create(nullptr, {0, 0, 64, 32});
    s->name = name;
    return s;
}

TEST(AnimatedDrawing, ClipKeysSpriteRendererAndImage) {
    Harness h(animtest::withAnimation());
    auto openSprite = blankSprite("open"), shutSprite = blankSprite("shut");
    SpriteRenderer* body = nullptr;
    Image* bar = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
    h.build([&](Engine& e) {
        Object& star = e.scene().createObject("Star");
        body = &star.addComponent<SpriteRenderer>(shutSprite);
        Object& fill = e.scene().createObject("Fill", &star);
        bar = &fill.addComponent<Image>();
        group = &fill.addComponent<CanvasGroup>();
        auto c = std::make_shared<AnimatorController>();
        c->addBool("starAchieved");
        // Off keys nothing, so entering it again makes the animator restore what the objects had
        // before On.
        c->addState("Off");
        c->addState("On", AnimationClip("on")
                              .color("", {{0, Color{1, 1, 1, 0}}, {1, Color{1, 0.5f, 0, 1}}})
                              .sprites("", {{0, openSprite}})
                              .fillAmount("Fill", {{0, 0}, {1, 1}})
                              .curve("Fill", "alpha", AnimationCurve({{0, 1}, {1, 0.25f}}))
                              .curve("Fill", "enabled",
                                     AnimationCurve({{0, 1}, {0.5f, 0}}, Interpolation::Constant)));
        c->addTransition("Off", "On", {.conditions = {Condition::isTrue("starAchieved")}});
        c->addTransition("On", "Off", {.conditions = {Condition::isFalse("starAchieved")}});
        animator = &star.addComponent<Animator>(c);
    });
    h.step();
    animator->setBool("starAchieved", true);
    // A quarter of the way through the 1 s clip, alpha is 0.25, green is 1 - 0.5 * 0.25 = 0.875
    // and the group's alpha is 1 - 0.75 * 0.25 = 0.8125. The tolerances allow for one frame more
    // or less.
    h.runFor(0.25);
    EXPECT_EQ(body->sprite, openSprite);
    EXPECT_NEAR(body->color.a, 0.25f, 0.03);
    EXPECT_NEAR(body->color.g, 0.875f, 0.01);
    EXPECT_NEAR(bar->fillAmount, 0.25f, 0.03);
    EXPECT_NEAR(group->alpha, 0.8125f, 0.03);
    EXPECT_TRUE(bar->enabled());
    // This brings the clip to about 0.75 s, past the key at 0.5 s that switches the image off in
    // one step.
    h.runFor(0.5);
    EXPECT_FALSE(bar->enabled());

    animator->setBool("starAchieved", false);
    h.step();
    EXPECT_EQ(body->sprite, shutSprite) << "Off writes back what the star had";
    EXPECT_FLOAT_EQ(body->color.a, 1);
    // The clip had filled the bar to about 0.75, so 1 can only be the image's own value put back.
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_TRUE(bar->enabled());
}

// A frame drawn by the real renderer with a camera looking at the origin.
class DrawnFrame : public ::testing::Test {
protected:
    Harness h{[] {
        auto o = animtest::withAnimation();
        o.width = 320;
        o.height = 180;
        // This replaces the setup that withAnimation installed, so the Animation subsystem has to
        // be added here again beside the renderer.
        o.setup = [](Engine& e) {
            e.addSubsystem(std::make_unique<Animation>(e));
            e.addSubsystem(std::make_unique<Renderer>(e, RendererConfig{.headless = true}));
        };
        return o;
    }()};
    ParticleSystem* ps = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise use a null ps.
        ASSERT_TRUE(h.engine().subsystem<Renderer>()->ok()) << "the headless renderer starts";
        h.build([&](Engine& e) {
            Object& cam = e.scene().createObject("Main Camera");
            cam.setTag("MainCamera");
            cam.transform().setPosition({0, 0, -10});
            auto& camera = cam.addComponent<Camera>();
            camera.backgroundColor = Color::black();
            ps = &e.scene().createObject("Burst").addComponent<ParticleSystem>();
            // Keeps the effect from starting with the scene, so the first frame can be checked
            // while it is still black.
            ps->main.playOnAwake = false;
            ps->main.startSpeed = 0;
            ps->main.startSize = 3;
            ps->main.startLifetime = 10;
            ps->main.startColor = Color{1, 0, 0, 1};
            ps->shape.type = ParticleShape::Point;
            ps->emission.rateOverTime = 0;
            // One burst of one particle, with no speed and a point shape, stays at the origin the
            // camera looks at. Its size of 3 covers the centre pixel, and its life of 10 s
            // outlasts the test.
            ps->emission.bursts = {{.time = 0, .count = 1}};
        });
    }
    // Reads the middle pixel of a fresh capture, so step the harness first to see a change.
    Color centre() {
        PixelImage frame = h.engine().subsystem<Renderer>()->capture();
        return frame.at(frame.width / 2, frame.height / 2);
    }
};

TEST_F(DrawnFrame, ParticlesShowWhilePlayingAndPaused) {
    h.step();
    EXPECT_LT(centre().r, 0.1f) << "nothing emitted yet";
    ps->play();
    h.step(2);
    Color c = centre();
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
    ps->pause();
    h.step();
    EXPECT_GT(centre().r, 0.9f) << "a paused effect still shows its particles";
    // Clearing matters: if the effect merely stopped emitting, the living particle would keep the
    // centre red.
    ps->stop(true, StopBehavior::StopEmittingAndClear);
    h.step();
    EXPECT_LT(centre().r, 0.1f);
}

}  // namespace
