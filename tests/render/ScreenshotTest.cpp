// What is drawn is what the capture shows: background, order of layers and
// orders, depth, blending, hidden things, and the PNG file.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"

#include <SDL_image.h>

#include "tests/render/RenderTestSupport.h"

using namespace engine;
using engine::testing::Harness;
using rendertest::near;

namespace {

// Any two of these differ by the full range in two channels, so the small tolerance of the
// comparison cannot confuse them.
const Color kBlue = Color::rgb(0, 0, 255);
const Color kRed = Color::rgb(255, 0, 0);
const Color kGreen = Color::rgb(0, 255, 0);

TEST(Screenshot, ShowsWhatWasDrawnWhereItWasDrawn) {
    Harness h(rendertest::options());
    // Stops here when the renderer could not start, instead of failing on every pixel below.
    ASSERT_TRUE(rendertest::renderer(h).ok()) << "no headless video here";
    h.build([](Engine& e) {
        rendertest::camera(e, kBlue);
        rendertest::square(e, "Left", {-4, 0, 0}, kRed);
        rendertest::square(e, "Up", {0, 3, 0}, kGreen);
    });
    h.step();
    PixelImage img = rendertest::renderer(h).capture();
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    EXPECT_TRUE(near(img.at(5, 5), kBlue));
    EXPECT_TRUE(near(img.at(160 - 72, 90), kRed)) << "world x -4 is 72 pixels left of the centre";
    // Three units up at 18 pixels each is 54. Rows of the captured image count from the bottom, so
    // up is added.
    EXPECT_TRUE(near(img.at(160, 90 + 54), kGreen)) << "y is up";
    // The square reaches 18 pixels from its centre, so 20 is just past its edge.
    EXPECT_TRUE(near(img.at(160 - 72 + 20, 90), kBlue)) << "the square is 2 units (36 px) wide";
}

// Both squares cover the middle of the frame, so the centre pixel alone tells which is in front.
// Each case gets a fresh harness, so no layer or object carries over.
TEST(Screenshot, FrontIsDecidedByLayerThenOrderThenDepth) {
    struct Case {
        const char* what;
        std::string layerA, layerB;
        int orderA, orderB;
        float zA, zB;
        bool aInFront;
    };
    // The camera stands at z -10 looking towards larger z, so -1 is 9 units away and 2 is 12 away.
    // Depths differ only where layer and order tie. In the last row A has the higher order, 5
    // against 0, yet its layer puts it behind.
    const Case cases[] = {
        {"higher order", "Default", "Default", 2, 1, 0, 0, true},
        {"lower order", "Default", "Default", 0, 1, 0, 0, false},
        {"UI layer beats any order", "UI", "Default", -100, 100, 0, 0, true},
        {"nearer the camera", "Default", "Default", 0, 0, -1, 2, true},
        {"farther from the camera", "Default", "Default", 0, 0, 3, 2, false},
        {"a scene layer added behind Default", "Background", "Default", 5, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Harness h(rendertest::options());
        h.build([&](Engine& e) {
            // The layer belongs to this case's renderer, so it has to be added anew each time
            // round.
            rendertest::renderer(h).sortingLayers().addBehind("Background", "Default");
            rendertest::camera(e);
            auto& a = rendertest::square(e, "A", {0, 0, c.zA}, kRed, c.orderA);
            a.sortingLayerName = c.layerA;
            auto& b = rendertest::square(e, "B", {0, 0, c.zB}, kGreen, c.orderB);
            b.sortingLayerName = c.layerB;
        });
        h.step();
        EXPECT_TRUE(near(rendertest::renderer(h).capture().at(160, 90), c.aInFront ? kRed : kGreen))
            << c.what;
    }
}

TEST(Screenshot, BlendsAlphaAndAdds) {
    Harness h(rendertest::options());
    h.build([](Engine& e) {
        rendertest::camera(e, Color::rgb(0, 0, 200));
        rendertest::square(e, "Half", {-4, 0, 0}, Color::rgb(255, 0, 0, 128));
        rendertest::square(e, "Add", {4, 0, 0}, Color::rgb(0, 100, 0)).blend = BlendMode::Additive;
    });
    h.step();
    PixelImage img = rendertest::renderer(h).capture();
    // Alpha 128 is about 0.502: red gives 255 * 0.502 = 128 and the blue behind keeps 200 * 0.498,
    // about 100. The tolerance is one step wider than the default because both terms round.
    EXPECT_TRUE(near(img.at(160 - 72, 90), Color::rgb(128, 0, 100), 4.f / 255.f));
    // Adding keeps the background whole: green 0 + 100, blue 200 + 0.
    EXPECT_TRUE(near(img.at(160 + 72, 90), Color::rgb(0, 100, 200)));
}

TEST(Screenshot, HiddenThingsAreNotDrawn) {
    Harness h(rendertest::options());
    Handle<rendertest::Square> sq;
    h.build([&](Engine& e) {
        rendertest::camera(e, kBlue);
        sq = &rendertest::square(e, "Sq", {0, 0, 0}, kRed);
    });
    h.step();
    ASSERT_TRUE(near(rendertest::renderer(h).capture().at(160, 90), kRed));
    // Three separate ways to hide the square: its object, its component and its own visible flag.
    // They reach it through the handle, so they must run before it is destroyed.
    const std::function<void(bool)> hides[] = {
        [&](bool on) { sq->object().setActive(on); },
        [&](bool on) { sq->setEnabled(on); },
        [&](bool on) { sq->visible = on; },
    };
    for (const auto& hide : hides) {
        hide(false);
        h.step();
        EXPECT_TRUE(near(rendertest::renderer(h).capture().at(160, 90), kBlue));
        // Each switch is turned back on and the square seen again before the next is tried.
        // Otherwise one that hid it for good would make the later ones pass.
        hide(true);
        h.step();
        EXPECT_TRUE(near(rendertest::renderer(h).capture().at(160, 90), kRed));
    }
    h.engine().scene().destroy(sq->object());
    h.step(2);
    EXPECT_TRUE(near(rendertest::renderer(h).capture().at(160, 90), kBlue));
}

TEST(Screenshot, SavesAnRgbPngOfTheFrame) {
    Harness h(rendertest::options());
    h.build([](Engine& e) {
        rendertest::camera(e, kBlue);
        rendertest::square(e, "Sq", {0, 0, 0}, kRed);
    });
    h.step();
    auto file = h.dataDir() / "Brelvane" / "shot.png";
    ASSERT_TRUE(rendertest::renderer(h).saveScreenshot(file));
    // The file is read back with SDL_image, so it is checked as another program would see it. Both
    // surfaces belong to the test and are freed at its end.
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 180);
    EXPECT_EQ(s->format->BytesPerPixel, 3) << "no alpha channel";
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, which the reader below relies
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [&](int x, int yFromTop) {
        // Rows are stepped by pitch, which is in bytes and may include padding. They count from
        // the top here, unlike those of a capture.
        const uint8_t* p =
            static_cast<const uint8_t*>(rgba->pixels) + yFromTop * rgba->pitch + x * 4;
        return Color::rgb(p[0], p[1], p[2]);
    };
    EXPECT_TRUE(near(px(160, 90), kRed));
    EXPECT_TRUE(near(px(2, 2), kBlue));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

// Ten units of height at 16:9 make 17.78 of width, and 240 pixels over that is 13.5 per unit, so
// the red square should measure about 27 both ways. Keeping the full height instead would show
// only 6.67 units to each side and lose the green square, which begins at 8.1.
TEST(Screenshot, CameraViewportAndAspectLeaveNoStretch) {
    // A 4:3 frame: the 16:9 design width stays visible, so a square stays square.
    Harness h(rendertest::options(240, 180));
    h.build([](Engine& e) {
        rendertest::camera(e, kBlue);
        rendertest::square(e, "Sq", {0, 0, 0}, kRed);
        rendertest::square(e, "Edge", {8.5f, 0, 0}, kGreen).half = 0.4f;  // inside the 16:9 width
    });
    h.step();
    PixelImage img = rendertest::renderer(h).capture();
    int w = 0, hgt = 0;
    // Red is counted along the row and the column through the centre; one pixel of difference is
    // allowed for edges that fall between pixels.
    for (int x = 0; x < img.width; ++x) w += near(img.at(x, 90), kRed) ? 1 : 0;
    for (int y = 0; y < img.height; ++y) hgt += near(img.at(120, y), kRed) ? 1 : 0;
    EXPECT_NEAR(w, hgt, 1);
    bool edgeSeen = false;
    for (int x = 200; x < img.width; ++x) edgeSeen = edgeSeen || near(img.at(x, 90), kGreen);
    EXPECT_TRUE(edgeSeen);
}

}  // namespace

namespace {

TEST(Screenshot, SoftwareFallbackDrawsTheSamePicture) {
    for (bool software : {false, true}) {
        engine::testing::HarnessOptions o = rendertest::options();
        // Replaces the setup that came with the options, so a single renderer is added. The flag
        // is captured by value and stays right whenever the setup runs.
        o.setup = [software](Engine& e) {
            e.addSubsystem(std::make_unique<Renderer>(
                e, RendererConfig{.headless = true, .forceSoftware = software}));
        };
        Harness h(o);
        ASSERT_TRUE(rendertest::renderer(h).ok());
        // Holds both ways: the forced run must be on software, and the other must not have slipped
        // back to it, or the two runs would compare nothing.
        EXPECT_EQ(rendertest::renderer(h).backendName() == "software", software);
        h.build([](Engine& e) {
            rendertest::camera(e, Color::rgb(0, 0, 200));
            rendertest::square(e, "Half", {-4, 0, 0}, Color::rgb(255, 0, 0, 128));
            rendertest::square(e, "Solid", {4, 0, 0}, Color::rgb(0, 255, 0));
        });
        h.step();
        PixelImage img = rendertest::renderer(h).capture();
        EXPECT_TRUE(near(img.at(160 - 72, 90), Color::rgb(128, 0, 100), 4.f / 255.f)) << software;
        EXPECT_TRUE(near(img.at(160 + 72, 90), Color::rgb(0, 255, 0))) << software;
        EXPECT_TRUE(near(img.at(160, 90), Color::rgb(0, 0, 200))) << software;
    }
}

}  // namespace
