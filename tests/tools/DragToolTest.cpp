// The drag conventions every drag tool shares: the limits table with its
// triggers and values, the tilts, and a finger dragging the sponge and the
// wheel brush past them in the real wash.
#include <cmath>

#include "platform/Object.h"

#include "ToolsFixture.h"
#include "tools/DragTool.h"
#include "tools/Sponge.h"
#include "tools/WheelBrush.h"
#include "wash/Tutorial.h"

using engine::Vec3;

TEST(DragLimits, EveryRowHoldsTheToolWhereTheTableSays) {
    struct Row {
        const DragLimits* limits;
        float top, topValue, bottom, bottomValue, endTop;
    } rows[] = {
        {&dragLimits::Sponge, 5.2f, 3.2f, -7, -2, 3.2f},
        {&dragLimits::WheelBrush, 3, 3, -7, -2, 3},
        {&dragLimits::CleaningCloth, 5.2f, 3.2f, -7, -2, 3.2f},
        {&dragLimits::Polisher, 4.5f, 2.5f, -7, -2, 2.5f},
        {&dragLimits::TirePump, 5.5f, 2.5f, -7, -2, 2.5f},
        {&dragLimits::LeafBlower, 5.5f, 3.5f, -7, -3, 3.5f},
        {&dragLimits::Shears, 3, 3, -9, -3, 3},
        {&dragLimits::GasPump, 5.2f, 5.2f, -7, -1, 5.2f},
    };
    ASSERT_EQ(std::size(rows), dragLimits::all().size());
    for (const Row& r : rows) {
        const DragLimits& l = *r.limits;
        SCOPED_TRACE(l.tool);
        const float x = 1.5f;  // inside every x limit
        // Following: strict triggers, and values that differ from them.
        EXPECT_EQ(l.limitFollow({x, r.top, 0}).y, r.top);
        EXPECT_EQ(l.limitFollow({x, r.top + 0.01f, 0}).y, r.topValue);
        EXPECT_EQ(l.limitFollow({x, r.bottom, 0}).y, r.bottom);
        EXPECT_EQ(l.limitFollow({x, r.bottom - 0.01f, 0}).y, r.bottomValue);
        EXPECT_EQ(l.limitFollow({x, 0.5f, 7}).z, 7) << "z is kept";
        // The drag end caps at its own top value.
        EXPECT_EQ(l.limitEnd({x, r.endTop + 0.3f, 0}).y, r.endTop);
        EXPECT_EQ(l.limitEnd({x, r.endTop, 0}).y, r.endTop);
        EXPECT_EQ(l.limitEnd({x, r.bottom - 1, 0}).y, r.bottomValue);
        EXPECT_EQ(l.limitFollow({x, 0.5f, 0}).x, x);
    }
    // Only the gas pump is held sideways.
    for (const DragLimits* l : dragLimits::all()) {
        const bool pump = l == &dragLimits::GasPump;
        EXPECT_EQ(l->limitFollow({6, 0, 0}).x, pump ? 4.5f : 6) << l->tool;
        EXPECT_EQ(l->limitFollow({-6, 0, 0}).x, pump ? -4.5f : -6) << l->tool;
        EXPECT_EQ(l->limitEnd({4.6f, 0, 0}).x, pump ? 4.5f : 4.6f) << l->tool;
    }
}

TEST(DragLimits, OnlyTheSpongeAndTheClothTilt) {
    for (const DragLimits* l : dragLimits::all()) {
        auto tilt = l->tiltAt({1, 3, 0});
        if (l == &dragLimits::Sponge) {
            ASSERT_TRUE(tilt);
            EXPECT_FLOAT_EQ(*tilt, 5 * 1 + 15 * (3 - 2));
        } else if (l == &dragLimits::CleaningCloth) {
            ASSERT_TRUE(tilt);
            EXPECT_FLOAT_EQ(*tilt, 5 * 1 + 15 * 3);
        } else {
            EXPECT_FALSE(tilt) << l->tool;
        }
    }
    EXPECT_EQ(dragLimits::Shears.following, DragFollowing::Smoothed);
    EXPECT_EQ(dragLimits::GasPump.following, DragFollowing::Smoothed);
    EXPECT_EQ(dragLimits::Polisher.following, DragFollowing::Direct);
}

// The two drag tools of the first bay, dragged by a finger past their limits.
struct DragCase {
    const char* code;
    const char* button;
    const char* handler;
    const char* tool;
    float toolY;  // where the finger would put the tool
    float heldY;  // where the tool is while the finger is there
    float endY;   // where the tool stays after the release there
};

class DragInWash : public ToolsFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragInWash, FollowsTheFingerWithinItsLimits) {
    const DragCase& c = GetParam();
    startWash(0, {c.code});
    choose(c.button, c.handler);
    ASSERT_TRUE(active(c.tool));
    auto* tool = h.find(c.tool)->getComponent<DragTool>();
    ASSERT_NE(tool, nullptr);

    // Taken by its middle; the drag begins a few pixels up, which sets the
    // offset the finger then keeps.
    const Vec3 start = at(c.tool);
    press(start);
    moveTo(start + Vec3{0, 0.11f, 0});
    EXPECT_TRUE(tool->bDrag);
    EXPECT_TRUE(Tutorial::bPause) << "the help stays away while the child works";
    EXPECT_NEAR(tool->diffPos.x, 0, 1e-3);
    EXPECT_NEAR(tool->diffPos.y, -0.11f, 1e-3);
    EXPECT_EQ(tool->diffPos.z, 0);
    moveTo({1.0f, 1.0f, 0}, 6);
    Vec3 p = at(c.tool);
    EXPECT_NEAR(p.x, 1.0f, 1e-3);
    EXPECT_NEAR(p.y, 1.0f - 0.11f, 1e-3);

    moveTo({1.0f, c.toolY + 0.11f, 0}, 4);
    EXPECT_NEAR(at(c.tool).y, c.heldY, 1e-3);
    if (auto tilt = tool->limits().tiltAt(at(c.tool))) {
        EXPECT_NEAR(std::remainder(h.find(c.tool)->transform().eulerAngles().z - *tilt, 360.f), 0,
                    1e-2);
    }
    Tutorial::timeWaitToShowHelp = 0.5f;
    release();
    EXPECT_FALSE(tool->bDrag);
    EXPECT_NEAR(at(c.tool).y, c.endY, 1e-3);
    EXPECT_FALSE(Tutorial::bPause);
    EXPECT_EQ(Tutorial::timeWaitToShowHelp, Tutorial::PeriodToShowHelp)
        << "the help countdown starts again from full";
}

INSTANTIATE_TEST_SUITE_P(
    Tools, DragInWash,
    ::testing::Values(
        // Past the sponge's top trigger it jumps down to 3.2.
        DragCase{"06", "btnBubbles", "Bubbles", "Tools/Sponge", 5.25f, 3.2f, 3.2f},
        // Between its top value and its trigger it stays, until the release caps it.
        DragCase{"06", "btnBubbles", "Bubbles", "Tools/Sponge", 4.4f, 4.4f, 3.2f},
        DragCase{"05", "btnWheelBrush", "WheelBrush", "Tools/WheelBrush", 3.9f, 3.0f, 3.0f},
        DragCase{"05", "btnWheelBrush", "WheelBrush", "Tools/WheelBrush", 2.3f, 2.3f, 2.3f}),
    [](const auto& info) {
        return std::string(info.param.tool + 6) + "_" + std::to_string(info.index);
    });

TEST_F(ToolsFixture, ATapOnAToolIsNoDrag) {
    startWash(0, {"06"});
    choose("btnBubbles", "Bubbles");
    auto* sponge = h.find("Tools/Sponge")->getComponent<Sponge>();
    h.tap(screen(at("Tools/Sponge")));
    EXPECT_FALSE(sponge->bDrag);
    EXPECT_NEAR(at("Tools/Sponge").x, 0, 1e-4);
}
