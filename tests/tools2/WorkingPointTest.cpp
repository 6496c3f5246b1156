// Every tool works where a child sees it working. The finger takes each tool
// by its picture, as a child does (not at the point the tool tests), and
// carries what visibly does the work (the hose's and the gun's water where
// it lands, the blower's air, the bristles, the cloth, the pad, the blades,
// the pumps' tips) onto the dirt; the tool earns its stars.
#include <functional>
#include <optional>

#include "ToolsFixture.h"
#include "platform/Object.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "robot/RobotFinger.h"
#include "robot/ToolJob.h"
#include "wash/Tutorial.h"

using engine::Object;
using engine::Vec3;

namespace {

// A point of a part as it is drawn: (0, 0) its lower left, (1, 1) its upper right.
Vec3 drawnAt(const Object& o, engine::Vec2 at = {0.5f, 0.5f}) {
    engine::Rect b{};
    if (auto* r = o.getComponent<engine::SpriteRenderer>()) {
        b = r->worldBounds();
    } else if (auto* rect = o.getComponent<engine::RectTransform>()) {
        const auto q = rect->worldCorners();
        b = {q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y};
    } else {
        return o.transform().position();
    }
    return {b.x + b.w * at.x, b.y + b.h * at.y, 0};
}

// Where the water of a jet lands: the oldest drops, at the end of their flight.
std::optional<Vec3> jetEnd(const Object& jet) {
    auto* ps = jet.getComponent<engine::ParticleSystem>();
    if (!ps || ps->particles().empty()) return std::nullopt;
    Vec3 sum{};
    int n = 0;
    for (const auto& p : ps->particles())
        if (p.age > 0.7f * p.lifetime) {
            sum += p.position;
            ++n;
        }
    if (n == 0) return std::nullopt;
    return sum * (1.f / float(n));
}

// How the part that works shows where it works.
enum class Spot {
    Tip,    // the drawn tip is at the part's origin (bristles, pad, blades, chuck)
    Drawn,  // the middle of the part as drawn (the air stream)
    Jet,    // the part is a jet of water: its drops land there
};

struct ToolCase {
    const char* name;
    std::vector<int> actions;  // the job, and before it the one it needs (wax before polish)
    const char* picture;       // the part the finger holds
    const char* works;         // the part that visibly works
    Spot spot;
    engine::Vec2 hold{0.5f, 0.5f};  // where on the picture the finger holds it (the handle)
};

const ToolCase kCases[] = {
    {"LeafBlower", {1}, "Tools/LeafBlower/Picture", "Tools/LeafBlower/Air", Spot::Drawn},
    {"Shears", {2}, "Tools/Shears/Picture", "Tools/Shears/Picture", Spot::Tip},
    {"WaterHose",
     {3},
     "Tools2/WaterHose/Nozzle",
     "Tools2/WaterHose/Nozzle/splash/Spray",
     Spot::Jet},
    {"WaterGun", {4}, "Tools2/Compressor/WaterGun", "Tools2/Compressor/WaterGun/Jet", Spot::Jet},
    {"WheelBrush",
     {5},
     "Tools/WheelBrush/Picture",
     "Tools/WheelBrush/Picture",
     Spot::Tip,
     {0.5f, 0.9f}},
    {"Sponge", {6}, "Tools/Sponge/Picture", "Tools/Sponge/Picture", Spot::Tip},
    {"WaxAndPolish", {8, 9}, "Picture", "Picture", Spot::Tip, {0.6f, 0.8f}},
    {"TirePump", {10}, "Tools/TirePump/Body", "Tools/TirePump/PumpTip", Spot::Tip},
    {"GasPump", {11}, "GasPump/Body", "GasPump/NozzleMask/NozzleTip", Spot::Tip},
};

class WorkingPoint : public ToolsFixture, public ::testing::WithParamInterface<ToolCase> {
protected:
    // Where the tool visibly works now; for a jet, after spraying a moment.
    Vec3 visibleSpot(const std::string& path, Spot how) {
        Object* part = obj(path);
        EXPECT_NE(part, nullptr) << path;
        if (!part) return {};
        if (how == Spot::Tip) return part->transform().position();
        if (how == Spot::Drawn) return drawnAt(*part);
        std::optional<Vec3> end;
        h().runUntil([&] { return (end = jetEnd(*part)).has_value(); }, 1);
        EXPECT_TRUE(end) << "no water from " << path;
        return end ? *end : Vec3{};
    }
    // The tool of action a does its whole job with the finger on its picture.
    void doTheJob(int a, const std::string& picture, const std::string& works, Spot how,
                  engine::Vec2 at) {
        std::optional<ToolJob> job = toolJob(e(), a);
        ASSERT_TRUE(job);
        choose(a);
        h().runFor(0.3);
        Object* pic = obj(picture);
        ASSERT_NE(pic, nullptr) << picture;
        const Vec3 held = drawnAt(*pic, at);
        grab(held);
        Vec3 grabbed = held;  // the point of the picture under the finger
        RobotFinger eye(e());
        const double limit = e().time().time + 60;
        while (stars(a) < 5 && e().time().time < limit) {
            if (job->busy && job->busy()) {  // a pump at work: hands off until it lets go
                lift();
                h().runUntil([&] { return !job->busy() || !job->shown(); }, 15);
                if (stars(a) >= 5) break;
                ASSERT_TRUE(job->shown()) << "the tool went away";
                grab(grabbed = drawnAt(*obj(picture), at));
                continue;
            }
            std::vector<RobotTarget> left = job->targets();
            if (left.empty() || !job->shown()) break;
            const RobotTarget& t = left.front();
            Vec3 aim = t.position;
            if (job->hitPrefix && t.object)
                if (auto p = eye.aimPoint(*t.object, job->hitPrefix)) aim = *p;
            // Carry the working part onto the target, then look again and
            // correct (the hose turns with its height), as a child would.
            for (int look = 0; look < 4 && stars(a) < 5 && job->shown(); ++look) {
                const Vec3 spot = visibleSpot(works, how);
                if (how == Spot::Jet) {  // it lands where it meets the car, not through it
                    EXPECT_LT((spot - world(works)).xy().length(), 1.5f) << "a long jet";
                }
                const Vec3 to = grabbed + (aim - spot);
                moveTo(to, 20);
                h().runFor(0.4);  // the eased tools catch up
                grabbed = to;
                if (stars(a) >= 5 || !job->shown() ||
                    (visibleSpot(works, how) - aim).xy().length() < 0.15f)
                    break;
            }
            const std::string name = t.name;
            h().runUntil(
                [&] {
                    for (const RobotTarget& still : job->targets())
                        if (still.name == name) return job->busy && job->busy();
                    return true;
                },
                a == 10 || a == 11 ? 3 : 6);
        }
        // The last piece may still be fading out.
        h().runUntil([&] { return stars(a) >= 5; }, 3);
        EXPECT_EQ(stars(a), 5) << "action " << a;
        lift();
    }
};

TEST_P(WorkingPoint, HeldByItsPictureTheToolWorksWhereItVisiblyWorks) {
    const ToolCase& c = GetParam();
    if (c.actions.size() == 1)
        wash(c.actions.front());
    else
        wash({c.actions.front(), c.actions.back()});
    arrive();
    if (c.actions.front() >= 8) showSecondRow();
    for (int a : c.actions) {
        SCOPED_TRACE(a);
        std::string picture = c.picture, works = c.works;
        if (a == 8) picture = works = std::string("Tools/CleaningCloth/") + c.picture;
        if (a == 9) picture = works = std::string("Tools/Polisher/") + c.picture;
        ASSERT_NO_FATAL_FAILURE(doTheJob(a, picture, works, c.spot, c.hold));
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, WorkingPoint, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The help hand shows the drag that works: a child who watches it, then
// presses where it pressed and drags to where it stopped, gets the tool
// working there.
class HelpDrag : public ToolsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HelpDrag, CopyingTheHandsDragEarnsAStar) {
    const int a = GetParam();
    wash(a);
    arrive();
    if (a >= 8) showSecondRow();
    choose(a);
    Object* hand = obj("Tutorial");
    ASSERT_NE(hand, nullptr);
    auto* help = hand->getComponent<Tutorial>();
    ASSERT_TRUE(h().runUntil([&] { return !help->bHidden; }, 4)) << "no help came";
    const Vec3 pressed = hand->transform().position();
    h().runFor(0.8 + 0.8 + 0.55);  // the press, the wait, the glide
    const Vec3 stopped = hand->transform().position();
    ASSERT_TRUE(h().runUntil([&] { return help->bHidden; }, 2));
    ASSERT_GT((stopped - pressed).xy().length(), 0.3f) << "the hand showed no drag";

    RobotFinger eye(e());
    Object* tool = obj(a == 3    ? "Tools2/WaterHose/Nozzle"
                       : a == 4  ? "Tools2/Compressor/WaterGun"
                       : a == 11 ? "GasPump"
                                 : std::string("Tools/") + (a == 2   ? "Shears"
                                                            : a == 5 ? "WheelBrush"
                                                                     : "TirePump"));
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(eye.lands(pressed, *tool)) << "the hand pressed beside the tool";
    grab(pressed);
    moveTo(stopped, 30);
    EXPECT_TRUE(h().runUntil([&] { return stars(a) >= 1; }, 3)) << "action " << a;
    lift();
}

INSTANTIATE_TEST_SUITE_P(Tools, HelpDrag, ::testing::Values(2, 3, 4, 5, 10, 11),
                         [](const auto& info) { return "Action" + std::to_string(info.param); });

}  // namespace
