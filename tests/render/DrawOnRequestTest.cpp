// A renderer that draws only the frames asked for: the others cost no
// pixels, yet the game runs the same and the frame drawn at last is the very
// picture an every-frame renderer shows (layout and text glyphs included).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// A label that pulses in size and grows in its late update, as a button's
// does; the mark on its right edge gets there only when the canvas lays out.
class Pulse : public Behaviour<Pulse> {
public:
    Handle<Object> edge;
    Vec3 edgeAtEndOfFrame;
    void start() override { startSequence(watch(), "watch"); }
    void lateUpdate() override {
        const float t = float(time().time);
        transform().setLocalScale(Vec3{1, 1, 1} * (1 + 0.15f * std::sin(t * 7)));
        object().getComponent<RectTransform>()->setSizeDelta({280 + 60 * std::sin(t * 3), 90});
    }
    Sequence watch() {
        while (true) {
            co_await EndOfFrame();
            edgeAtEndOfFrame = edge->transform().position();
        }
    }
};

struct PulseScene {
    Harness h;
    Handle<Pulse> pulse;
    explicit PulseScene(bool everyFrame) : h(options(everyFrame)) {
        h.build([this](Engine& e) {
            rendertest::camera(e, Color::rgb(0, 0, 80));
            Canvas& c = uitest::canvas(e);
            Object& o = uitest::rect(e, "Label", c.object(), {0, 0}, {280, 90});
            o.addComponent<Text>("Wash!").fontSize = 50;
            Object& edge = uitest::rect(e, "Edge", o, {0, 0}, {10, 10});
            edge.getComponent<RectTransform>()->setAnchors({1, 0.5f}, {1, 0.5f});
            pulse = &o.addComponent<Pulse>();
            pulse->edge = &edge;
        });
    }
    static engine::testing::HarnessOptions options(bool everyFrame) {
        engine::testing::HarnessOptions o = rendertest::options();
        o.setup = [everyFrame](Engine& e) {
            e.addSubsystem(std::make_unique<EventSystem>(e));
            e.addSubsystem(std::make_unique<Renderer>(
                e, RendererConfig{.headless = true, .everyFrame = everyFrame}));
        };
        return o;
    }
    Renderer& renderer() { return rendertest::renderer(h); }
};

TEST(DrawOnRequest, OnlyTheFramesAskedForAreDrawnAndAnUndrawnOneIsNotRead) {
    PulseScene s(false);
    ASSERT_TRUE(s.renderer().ok()) << "no headless video here";
    s.h.step(30);
    EXPECT_EQ(s.renderer().framesDrawn(), 0u);
    EXPECT_TRUE(s.renderer().capture().empty());
    EXPECT_TRUE(s.h.log().contains("Renderer: frame 30 was not drawn"));

    s.renderer().drawNextFrame();
    s.h.step();
    EXPECT_EQ(s.renderer().framesDrawn(), 1u);
    EXPECT_FALSE(s.renderer().capture().empty());
    s.h.step();
    EXPECT_EQ(s.renderer().framesDrawn(), 1u) << "one request, one frame";
    s.renderer().drawFrame();
    EXPECT_EQ(s.renderer().framesDrawn(), 2u);
    EXPECT_FALSE(s.renderer().capture().empty()) << "drawn now, read now";
}

TEST(DrawOnRequest, TheFrameAskedForIsThePictureOfEveryFrameDrawing) {
    PulseScene always(true), asked(false);
    ASSERT_TRUE(always.renderer().ok()) << "no headless video here";
    for (int frame = 1; frame <= 90; ++frame) {
        const bool read = frame % 45 == 0;
        if (read) asked.renderer().drawNextFrame();
        always.h.step();
        asked.h.step();
        // The game sees its layout in step either way.
        ASSERT_EQ(always.pulse->edgeAtEndOfFrame, asked.pulse->edgeAtEndOfFrame) << frame;
        if (!read) continue;
        const PixelImage a = always.renderer().capture(), b = asked.renderer().capture();
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a.rgba, b.rgba) << "frame " << frame << " is not the same picture";
    }
    EXPECT_EQ(asked.renderer().framesDrawn(), 2u);
}

}  // namespace
