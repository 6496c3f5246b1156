// Each second tool dragged past the triggers of its row of the limits table,
// by a finger in the wash: where it is held while dragged and after release.
#include <cmath>

#include "platform/Object.h"

#include "ToolsFixture.h"
#include "tools/DragTool.h"

using engine::Vec3;

namespace {

struct DirectCase {
    int action;
    const char* tool;
    const char* grip;  // the picture the finger takes
    float toolY;       // where the finger would put the tool
    float heldY;       // where it is while dragged
    float endY;        // where it stays after the release
};

class DirectLimits : public ToolsFixture, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(DirectLimits, FollowTheFingerWithinTheRow) {
    const DirectCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(wash(c.action));
    arrive();
    if (c.action >= 8) showSecondRow();
    choose(c.action);
    auto* dragged = tool<DragTool>(c.tool);
    ASSERT_NE(dragged, nullptr);
    // Taken by its picture: the grabbed point keeps its offset from the tool.
    const Vec3 origin = dragged->transform().position();
    const Vec3 grip = world(std::string(c.tool) + "/" + c.grip);
    grab(grip);
    moveTo(grip + Vec3{1.5f, 0.5f, 0} - origin, 6);
    moveTo(Vec3{1.5f, c.toolY, 0} + (grip - origin), 4);
    EXPECT_NEAR(dragged->transform().position().x, 1.5f, 1e-3);
    EXPECT_NEAR(dragged->transform().position().y, c.heldY, 1e-3);
    if (auto tilt = dragged->limits().tiltAt(dragged->transform().position())) {
        EXPECT_NEAR(std::remainder(dragged->transform().eulerAngles().z - *tilt, 360.f), 0, 1e-2);
    }
    lift();
    EXPECT_FALSE(dragged->bDrag);
    EXPECT_NEAR(dragged->transform().position().y, c.endY, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    SecondTools, DirectLimits,
    ::testing::Values(DirectCase{8, "Tools/CleaningCloth", "Picture", 5.3f, 3.2f, 3.2f},
                      DirectCase{8, "Tools/CleaningCloth", "Picture", 4.4f, 4.4f, 3.2f},
                      DirectCase{9, "Tools/Polisher", "Picture", 4.6f, 2.5f, 2.5f},
                      DirectCase{9, "Tools/Polisher", "Picture", 3.8f, 3.8f, 2.5f},
                      DirectCase{10, "Tools/TirePump", "Body", 5.6f, 2.5f, 2.5f},
                      DirectCase{10, "Tools/TirePump", "Body", -7.2f, -2.0f, -2.0f},
                      DirectCase{1, "Tools/LeafBlower", "Picture", 5.6f, 3.5f, 3.5f},
                      DirectCase{1, "Tools/LeafBlower", "Picture", -7.2f, -3.0f, -3.0f}),
    [](const auto& info) {
        return std::string(info.param.tool + 6) + "_" + std::to_string(info.index);
    });

struct SmoothedCase {
    int action;
    const char* tool;
    Vec3 finger;  // where the finger is held
    Vec3 held;    // where the tool settles
};

class SmoothedLimits : public ToolsFixture, public ::testing::WithParamInterface<SmoothedCase> {};

TEST_P(SmoothedLimits, EaseAfterTheFingerWithinTheRow) {
    const SmoothedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(wash(c.action));
    arrive();
    if (c.action >= 8) showSecondRow();
    choose(c.action);
    auto* dragged = tool<DragTool>(c.tool);
    ASSERT_NE(dragged, nullptr);
    grab(world(std::string(c.tool) + (c.action == 2 ? "/Picture" : "/Body")));
    fingerTo(c.finger, 10);
    hold(2.5);
    EXPECT_NEAR(dragged->transform().position().x, c.held.x, 2e-2);
    EXPECT_NEAR(dragged->transform().position().y, c.held.y, 2e-2);
    lift();
    EXPECT_NEAR(dragged->transform().position().x, c.held.x, 2e-2);
    EXPECT_NEAR(dragged->transform().position().y, c.held.y, 2e-2);
}

INSTANTIATE_TEST_SUITE_P(SecondTools, SmoothedLimits,
                         ::testing::Values(
                             // The shears keep offPos (1, 0.6) from the finger and stop at y 3.
                             SmoothedCase{2, "Tools/Shears", {0.5f, 5.0f, 0}, {-0.5f, 3.0f, 0}},
                             SmoothedCase{2, "Tools/Shears", {0.5f, 2.0f, 0}, {-0.5f, 1.4f, 0}},
                             // The gas pump goes where the finger is, but no further out than 4.5
                             // either way nor higher than 5.2.
                             SmoothedCase{11, "GasPump", {6.0f, 1.0f, 0}, {4.5f, 1.0f, 0}},
                             SmoothedCase{11, "GasPump", {-6.5f, 1.0f, 0}, {-4.5f, 1.0f, 0}},
                             SmoothedCase{11, "GasPump", {1.0f, 5.35f, 0}, {1.0f, 5.2f, 0}}),
                         [](const auto& info) {
                             return std::string(info.param.tool) == "GasPump"
                                        ? "GasPump_" + std::to_string(info.index)
                                        : "Shears_" + std::to_string(info.index);
                         });

}  // namespace
