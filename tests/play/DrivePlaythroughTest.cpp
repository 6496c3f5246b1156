// Whole hill drives played by the robot driver through the touch screen, in
// the real drive scene without a picture: every car template once, the two
// tracks taking turns (even cars on "Level_2", odd ones on "Level_1"), so
// every template and both tracks are driven. On the way the car never stays
// upside down, no wheel leaves its joint and nothing turns into NaN; at the
// end "Coins" and "Score" have grown by the coins picked up.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/cars/CarModels.h"
#include "drive/ScoreItem.h"
#include "robot/DrivePlayer.h"
#include "tests/drive/DriveFixture.h"

namespace {

using namespace engine;

// Game seconds a drive may take before the test calls it stuck: several
// times what the robot needs.
constexpr double kDriveLimit = 150;
// Longer than this upside down and the self-righting has failed.
constexpr double kUpsideDownLimit = 4;
// How far a wheel may sit from where its joint holds it: across the
// suspension's line hardly at all, along it by the spring's give.
constexpr float kWheelAcross = 0.15f;
constexpr float kWheelTravel = 1.2f;
constexpr int kWinReward = 50;

struct Coin {
    Handle<ScoreItem> item;
    int score;
};

class DrivePlaythrough : public ::testing::TestWithParam<int> {
protected:
    drivetest::Drive d;
    DrivePlaythrough() { DrivePlayer::addTo(d.e()).tapNext = false; }
    int track() const { return GetParam() % 2 == 0 ? 2 : 1; }
};

// What is wrong with the car's wheels this frame, or nothing: each wheel
// stays on its suspension's line, within its travel.
std::string wheelFault(drivetest::Drive& d) {
    const Transform& body = d.car().transform();
    for (WheelJoint* joint : d.car().object().getComponents<WheelJoint>()) {
        Rigidbody* wheel = joint->connectedBody();
        if (!wheel) return "a joint lost its wheel";
        const Vec3 at = wheel->transform().position();
        if (std::isnan(at.x) || std::isnan(at.y)) return wheel->object().name() + " at NaN";
        const Vec3 off = at - body.transformPoint({joint->anchor().x, joint->anchor().y, 0});
        const float across = std::abs(off.x * body.right().x + off.y * body.right().y);
        const float along = std::abs(off.x * body.up().x + off.y * body.up().y);
        if (across > kWheelAcross || along > kWheelTravel)
            return wheel->object().name() + " is off its joint by " + std::to_string(across) +
                   " across and " + std::to_string(along) + " along";
    }
    return "";
}

TEST_P(DrivePlaythrough, TheRobotDrivesToTheFinishAndThePickUpsArePaid) {
    const int car = GetParam();
    ASSERT_TRUE(d.load(car, track()));
    d.h.log().clearCaptured();
    const int coinsBefore = d.e().prefs().getInt("Coins");
    const int scoreBefore = d.e().prefs().getInt("Score");
    std::vector<Coin> coins;
    for (ScoreItem* item : d.e().scene().findObjectsOfType<ScoreItem>())
        if (item->type == ScoreType::Coin) coins.push_back({item, item->Score});

    double upsideDownSince = -1;
    std::string fault;
    const bool done = d.h.runUntil(
        [&] {
            if (!fault.empty() || d.h.log().contains(DrivePlayer::kGivenUpLine)) return true;
            const Vec3 p = d.car().transform().position();
            if (std::isnan(p.x) || std::isnan(p.y)) fault = "the car is at NaN";
            if (fault.empty()) fault = wheelFault(d);
            const double now = d.e().time().time;
            if (std::abs(d.tilt()) > 120) {
                if (upsideDownSince < 0) upsideDownSince = now;
                if (now - upsideDownSince > kUpsideDownLimit)
                    fault = "upside down since " + std::to_string(upsideDownSince) + " s at x " +
                            std::to_string(p.x);
            } else {
                upsideDownSince = -1;
            }
            return d.h.log().contains(DrivePlayer::kDoneLine);
        },
        kDriveLimit);
    ASSERT_EQ(fault, "") << "car " << car;
    ASSERT_TRUE(done && d.h.log().contains(DrivePlayer::kDoneLine))
        << "car " << car << " on track " << track() << " stopped at x " << d.x();

    int picked = 0;
    for (const Coin& c : coins)
        if (!c.item || c.item->fading()) picked += c.score;
    EXPECT_GT(picked, 0) << "the rows of coins lie on the car's way";
    EXPECT_EQ(d.e().prefs().getInt("Score") - scoreBefore, picked);
    EXPECT_EQ(d.e().prefs().getInt("Coins") - coinsBefore, picked + kWinReward)
        << "the pick-ups and the win menu's reward";
    EXPECT_TRUE(d.h.log().contains(std::string(DrivePlayer::kDoneLine) +
                                   " car=" + std::to_string(car) +
                                   " track=" + std::to_string(track()) + " distance="));
    EXPECT_TRUE(d.h.log().contains(" coins=" + std::to_string(picked))) << picked;
    for (const auto& line : d.h.log().captured())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(EveryCar, DrivePlaythrough, ::testing::Range(0, content::cars::kCarCount),
                         [](const auto& info) { return "car" + std::to_string(info.param); });

}  // namespace
