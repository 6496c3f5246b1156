// The ropes of the hose and the water gun: built from the start segment,
// hanging, following the tool without gaps, the reel segments within their
// angles, and still whole after a minute of wild dragging.
#include <cmath>

#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "tools/LimitRotation.h"
#include "tools/SegmentDistanceScale.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"

using engine::Object;
using engine::Vec3;

namespace {
struct RopeTool {
    const char* name;
    const char* code;
    const char* button;
    const char* handler;
    const char* ropeParent;
    const char* tool;
    engine::Vec3 grip;  // the middle of the tool's collider, in its own space
};
const RopeTool kHose{
    "hose",      "03", "btnCleanDirt", "CleanDirt", "Tools2/WaterHose", "Tools2/WaterHose/Nozzle",
    {1.3f, 0, 0}};
const RopeTool kGun{"gun",
                    "04",
                    "btnCleanStains",
                    "CleanStains",
                    "Tools2/Compressor",
                    "Tools2/Compressor/WaterGun",
                    {1.7f, -0.35f, 0}};

float viewAngle(const Object& o) {
    float a = std::fmod(o.transform().eulerAngles().z, 360.f);
    return a < 0 ? a + 360 : a;
}
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

class RopeFixture : public ToolsFixture, public ::testing::WithParamInterface<const RopeTool*> {
protected:
    const RopeTool& t() const { return *GetParam(); }
    Object* tool = nullptr;
    std::vector<Object*> segs;  // Seg3 .. Seg33

    void chooseTool() {
        startWash(0, {t().code});
        choose(t().button, t().handler);
        tool = h.find(t().tool);
        ASSERT_NE(tool, nullptr);
        Object* parent = h.find(t().ropeParent);
        for (int i = 3; i <= 33; ++i) {
            Object* s = parent->find("Seg" + std::to_string(i));
            ASSERT_NE(s, nullptr) << i;
            segs.push_back(s);
        }
    }
    Object& seg(int i) { return *segs.at(i - 3); }
    Vec3 grip() { return tool->transform().transformPoint(t().grip); }
    // Distances from each segment to the one it hangs from.
    float largestGap() {
        float gap = 0;
        for (int i = 4; i <= 33; ++i)
            gap = std::max(gap, Vec3::distance(seg(i).transform().position(),
                                               seg(i - 1).transform().position()));
        return gap;
    }
};

TEST_P(RopeFixture, IsBuiltFromTheStartSegmentAndJoinsTheTool) {
    chooseTool();
    const bool hose = GetParam() == &kHose;
    for (int i = 4; i <= 33; ++i) {
        SCOPED_TRACE(i);
        auto* hinge = seg(i).getComponent<engine::HingeJoint>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->connectedBody(), seg(i - 1).getComponent<engine::Rigidbody>());
        auto* distance = seg(i).getComponent<engine::DistanceJoint>();
        ASSERT_NE(distance, nullptr);
        EXPECT_EQ(distance->connectedBody(), seg(i - 1).getComponent<engine::Rigidbody>());
        EXPECT_EQ(distance->enabled(), hose) << "the gun's stay as the start segment's";
        const float mass = seg(i).getComponent<engine::Rigidbody>()->mass();
        if (hose)
            EXPECT_FLOAT_EQ(mass, i <= 7 ? 12.5f * (8 - i) : 10);
        else
            EXPECT_FLOAT_EQ(mass, i < 27 ? 20 : float(i));
        const bool limited = hose && (i == 4 || i == 5);
        EXPECT_EQ(seg(i).getComponent<LimitRotation>()->enabled(), limited);
        EXPECT_TRUE(seg(i).getComponent<SegmentDistanceScale>()->enabled());
        if (!hose && i >= 29) {
            EXPECT_TRUE(hinge->useLimits()) << "the bent end is stiff";
            EXPECT_EQ(hinge->limits().min, -3);
            EXPECT_EQ(hinge->limits().max, 3);
        }
    }
    auto* startBody = seg(3).getComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(startBody->mass(), hose ? 10000 : 10);
    EXPECT_EQ(seg(3).getComponent<LimitRotation>()->enabled(), hose);
    EXPECT_EQ(seg(3).getComponent<SegmentDistanceScale>()->enabled(), !hose);
    Object* end = tool->find("EndSegment");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getComponent<engine::HingeJoint>()->connectedBody(),
              seg(33).getComponent<engine::Rigidbody>());
    // Every piece of hose shows and hides with the tool.
    size_t pieces = 0;
    auto check = [&](const auto& list) {
        for (auto& r : list) {
            EXPECT_TRUE(r->enabled());
            if (r->object().name() == "Piece") ++pieces;
        }
    };
    if (hose)
        check(tool->getComponent<WaterHose>()->spritesCompressor);
    else
        check(tool->getComponent<WaterGun>()->spritesCompressor);
    EXPECT_EQ(pieces, 32u) << "31 segments and the end segment";
}

// LimitRotation turns the reel segments back into 160..200 degrees before
// every physics step; the step itself may pull them a few degrees out again.
constexpr float kStepPull = 15;

TEST_P(RopeFixture, HangsStillAndWholeWhenLeftAlone) {
    chooseTool();
    h.runFor(4);  // shown again, the rope has settled from where it was put away
    std::vector<Vec3> before;
    for (Object* s : segs) before.push_back(s->transform().position());
    h.runFor(0.5);
    for (size_t i = 0; i < segs.size(); ++i)
        EXPECT_LT(Vec3::distance(before[i], segs[i]->transform().position()), 0.02f)
            << segs[i]->name() << " still swings";
    EXPECT_LT(largestGap(), 0.1f) << "hanging slack, not stretched";
    if (GetParam() == &kHose)
        for (int i : {3, 4, 5}) {
            EXPECT_GE(viewAngle(seg(i)), 160 - kStepPull) << i;
            EXPECT_LE(viewAngle(seg(i)), 200 + kStepPull) << i;
        }
}

TEST_P(RopeFixture, FollowsAFastFingerWithoutGapsAndSurvivesAMinuteOfIt) {
    chooseTool();
    press(grip());
    const bool hose = GetParam() == &kHose;
    float worstAngleOut = 0;
    // Each piece of hose reaches from its segment to the one it hangs from
    // (the end segment's to the rope's last), however far apart they are.
    auto joined = [](const Object& s, const Object& before) {
        auto* link = s.getComponent<SegmentDistanceScale>();
        if (!link) return false;
        const auto [a, b] = link->PieceEnds();
        // Both segments lie on the piece, between its ends.
        auto onPiece = [a, b](Vec3 p) {
            const engine::Vec2 ab = b.xy() - a.xy(), ap = p.xy() - a.xy();
            const float t =
                std::clamp(engine::Vec2::dot(ap, ab) / engine::Vec2::dot(ab, ab), 0.f, 1.f);
            return engine::Vec2::distance(a.xy() + ab * t, p.xy()) < 0.02f && t > 0 && t < 1;
        };
        return onPiece(s.transform().position()) && onPiece(before.transform().position());
    };
    Object& end = *tool->find("EndSegment");
    float worstGap = 0;
    // A minute of quick zigzags over the whole car, a quarter second a stroke.
    for (int leg = 0; leg < 240; ++leg) {
        const float x = (leg % 2 ? 4.5f : -3.5f) + float(leg % 7) * 0.2f;
        const float y = -1.5f + float((leg * 5) % 11) * 0.45f;
        moveTo({x, y, 0}, 15);
        for (Object* s : segs) ASSERT_TRUE(finite(s->transform().position())) << s->name();
        ASSERT_TRUE(finite(tool->transform().position()));
        for (int i = 4; i <= 33; ++i) {
            ASSERT_TRUE(joined(seg(i), seg(i - 1))) << "segment " << i << " after leg " << leg;
            worstGap = std::max(worstGap, Vec3::distance(seg(i).transform().position(),
                                                         seg(i - 1).transform().position()));
        }
        ASSERT_TRUE(joined(end, seg(33))) << "the hose leaves the tool after leg " << leg;
        if (hose)
            for (int i : {3, 4, 5}) {
                const float a = viewAngle(seg(i));
                worstAngleOut = std::max({worstAngleOut, 160 - a, a - 200});
            }
    }
    // Back to where the tool rests, where its hose hangs slack.
    const Vec3 rest = hose ? WaterHose::kRestPosition : Vec3{0, 0, 0};
    const Vec3 offset =
        hose ? tool->getComponent<WaterHose>()->diffPos : tool->getComponent<WaterGun>()->diffPos;
    moveTo(rest - offset, 30);
    hold(2);
    release();
    EXPECT_GT(worstGap, 0.3f) << "the strokes stretched the rope";
    EXPECT_LT(worstAngleOut, kStepPull) << "the reel segments keep to 160..200 degrees";
    h.runFor(3);
    EXPECT_LT(largestGap(), 0.3f) << "the rope pulls itself together again";
    for (Object* s : segs) {
        EXPECT_LT(std::abs(s->transform().position().x), 15) << s->name();
        EXPECT_LT(std::abs(s->transform().position().y), 15) << s->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, RopeFixture, ::testing::Values(&kHose, &kGun),
                         [](const auto& info) { return std::string(info.param->name); });
