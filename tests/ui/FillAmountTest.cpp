// Filled images show the part of the picture that the fill amount asks for.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"

#include "tests/ui/UiTestSupport.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Renders one image with different fill settings and looks at single pixels of the captured frame.
// Each case names points that must show the picture and points that must not. The image and
// harness are shared by all cases, so every case sets all four fill fields and steps before it
// captures.
struct FillCase {
    const char* what;
    FillMethod method;
    // Its meaning depends on the method: for horizontal fills 0 is left and 1 right, for vertical
    // ones 1 is the top, and for the full circle 0 is the bottom and 2 the top.
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> filled, empty;  // points of the image, 0..1 from its bottom left
};

TEST(FillAmount, ShowsThePartAskedFor) {
    // Radial cases are easiest to check by quadrant. A quarter clockwise from the top covers the
    // upper right, so {0.75, 0.75} is filled and the other three are empty. Three quarters
    // clockwise from the bottom cover lower left, upper left and upper right, leaving only the
    // lower right.
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{0.2f, 0.5f}, {0.45f, 0.9f}},
         {{0.55f, 0.5f}, {0.9f, 0.1f}}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {{0.9f, 0.5f}},
         {{0.7f, 0.5f}, {0.1f, 0.5f}}},
        {"vertical from the top",
         FillMethod::Vertical,
         1,
         true,
         0.3f,
         {{0.5f, 0.9f}},
         {{0.5f, 0.6f}}},
        {"radial from the top, clockwise, a quarter",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{0.75f, 0.75f}, {0.55f, 0.9f}},
         {{0.25f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}}},
        {"radial from the top, anticlockwise, a quarter",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {{0.25f, 0.75f}},
         {{0.75f, 0.75f}}},
        {"radial from the bottom, clockwise, three quarters",
         FillMethod::Radial360,
         0,
         true,
         0.75f,
         {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}},
         {{0.75f, 0.25f}}},
        {"corner, clockwise, half",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         {{0.25f, 0.75f}},
         {{0.75f, 0.25f}}},
        {"half circle from the bottom, anticlockwise, half",
         FillMethod::Radial180,
         0,
         false,
         0.5f,
         {{0.75f, 0.75f}, {0.9f, 0.2f}},
         {{0.25f, 0.75f}, {0.1f, 0.2f}}},
        {"nothing", FillMethod::Horizontal, 0, true, 0, {}, {{0.5f, 0.5f}, {0.05f, 0.5f}}},
        {"all", FillMethod::Radial360, 0, true, 1, {{0.1f, 0.1f}, {0.9f, 0.9f}}, {}},
    };
    Harness h(uitest::options(true, 320, 180));
    Handle<Image> img;
    h.build([&](Engine& e) {
        // With black behind it, an unfilled part reads as zero red and can't be taken for the
        // picture.
        uitest::camera(e).getComponent<Camera>()->backgroundColor = Color::black();
        Canvas& c = uitest::canvas(e);
        img = &uitest::image(e, "FuelBar", c.object(), {0, 0}, {100, 100});
        img->type = ImageType::Filled;
    });
    // The image covers pixels 110..210 x 40..140.
    auto lit = [&](const PixelImage& p, Vec2 u) {
        // Turns a point of the image into a pixel: {0.2, 0.5} becomes 110 + 20 across and 40 + 50
        // up, so 130, 90.
        return p.at(110 + int(u.x * 100), 40 + int(u.y * 100)).r > 0.5f;
    };
    for (const FillCase& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        h.step();
        PixelImage p = h.engine().subsystem<Renderer>()->capture();
        for (Vec2 u : c.filled) EXPECT_TRUE(lit(p, u)) << c.what << " at " << u.x << "," << u.y;
        for (Vec2 u : c.empty) EXPECT_FALSE(lit(p, u)) << c.what << " at " << u.x << "," << u.y;
    }
}

}  // namespace
