// The horizontal axis from the arrow keys and A/D, the smoothing step when
// the game is paused, and the platform services that only record requests.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/testing/Harness.h"

namespace {

using engine::Key;

struct AxisCase {
    std::vector<Key> held;
    float axis;
};

TEST(HorizontalAxis, ArrowKeysAndADPointLeftOrRight) {
    const AxisCase cases[] = {
        {{}, 0},
        {{Key::Right}, 1},
        {{Key::D}, 1},
        {{Key::Left}, -1},
        {{Key::A}, -1},
        {{Key::Left, Key::Right}, 0},  // both ways at once cancel
        {{Key::A, Key::Left}, -1},     // two keys for one way count once
        {{Key::Up, Key::W}, 0},
    };
    for (const AxisCase& c : cases) {
        engine::testing::Harness h;
        for (Key k : c.held) h.engine().input().pushKey(k, true);
        h.step();
        EXPECT_EQ(h.engine().input().horizontalAxis(), c.axis) << c.held.size() << " keys";
        for (Key k : c.held) h.engine().input().pushKey(k, false);
        h.step();
        EXPECT_EQ(h.engine().input().horizontalAxis(), 0) << "released";
    }
}

TEST(Services, VibrationOnADesktopIsOnlyCounted) {
    engine::testing::Harness h;
    EXPECT_EQ(h.engine().services().vibrations, 0);
    h.engine().services().vibrate();
    h.engine().services().vibrate();
    EXPECT_EQ(h.engine().services().vibrations, 2);
}

TEST(SmoothDamp, AFrameWithoutTimeChangesNothing) {
    // Standing on the goal while the game is paused: no time passes, and
    // nothing may turn into NaN (the landing step divides by the frame time).
    float velocity = 0;
    float x = engine::smoothDamp(5, 5, velocity, 0, 1e9f, 0);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FALSE(std::isnan(velocity));
    x = engine::smoothDamp(x, 7, velocity, 0, 1e9f, 1.f / 60);
    EXPECT_NEAR(x, 7, 1e-3f) << "no smoothing time: it all but lands on the goal";
    EXPECT_FALSE(std::isnan(velocity));
}

}  // namespace
