// The reward calendar as the hub shows it: which day is due on which
// calendar day (with "today" set by the test), the panel and its marks,
// paying once into the balance and the run's stars, the count-up, and the
// date kept when the app is left.
#include <optional>

#include "ShellFixture.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "shell/DailyRewards.h"
#include "wash/SelectCar.h"

using engine::DateTime;

namespace {
const DateTime kToday{2025, 5, 14, 10, 30, 0};

// The date-time text of n days before kToday, in the evening.
std::string daysAgo(int n) {
    DateTime d = DateTime::fromDayNumber(kToday.dayNumber() - n);
    d.hour = 19;
    return d.toText();
}

void setToday(engine::Engine& e, DateTime today = kToday) {
    e.services().localClock = [today] { return today; };
}
}  // namespace

class DailyRewardsFixture : public ShellFixture {
protected:
    void SetUp() override {
        setToday(e());
        SelectCar::TotalStars = 0;
    }
    // Opens the hub and waits until the calendar has come down (or would have).
    void visit() {
        ASSERT_TRUE(h.load("Main_Selection"));
        h.runFor(1.5);
    }
    engine::Animator& panel() { return *h.component<engine::Animator>("DailyReward"); }
    bool open() { return panel().getBool("IsOpen"); }
    std::string counter() { return h.component<engine::Text>(DailyRewards::kCounterPath)->text; }
    std::string coins() { return h.component<engine::Text>("CoinDisplay/Coin_Text")->text; }
    int marked() {
        int n = 0;
        for (int d = 1; d <= 6; ++d) n += active("Day" + std::to_string(d) + "/Tick");
        return n;
    }
};

TEST_F(DailyRewardsFixture, TheCalendarDayDecidesWhatIsDue) {
    struct Case {
        const char* what;
        std::optional<std::string> lastDate;
        std::optional<int> lastDay;
        bool due;
        int day;  // LevelReward after the test
    };
    const Case cases[] = {
        {"the first start ever", std::nullopt, std::nullopt, true, 1},
        {"yesterday on day 3", daysAgo(1), 3, true, 4},
        {"yesterday on day 6", daysAgo(1), 6, true, 1},
        {"three days ago on day 4", daysAgo(3), 4, true, 1},
        {"earlier today on day 2", daysAgo(0), 2, false, 2},
        {"a stored day outside the table", daysAgo(1), 9, true, 1},
        {"a date that cannot be read", std::string("14.05.2025 kaput"), 3, true, 1},
        {"a date later than today", daysAgo(-2), 3, false, 0},
    };
    for (const Case& c : cases) {
        engine::testing::Harness fresh(options());
        setToday(fresh.engine());
        engine::Prefs& store = fresh.engine().prefs();
        if (c.lastDate) store.setString("VremeIzlaska", *c.lastDate);
        if (c.lastDay) store.setInt("LevelReward", *c.lastDay);
        ASSERT_TRUE(fresh.load("Main_Selection"));
        fresh.runFor(0.8);  // the calendar comes down 0.6 s after the hub starts
        EXPECT_EQ(DailyRewards::LevelReward, c.day) << c.what;
        auto* animator = fresh.component<engine::Animator>("DailyReward");
        EXPECT_EQ(animator->getBool("IsOpen"), c.due) << c.what;
        // Only a due day is stored when it is collected; the test itself keeps
        // "LevelReward" unless it starts the calendar over.
        const int storedDay = store.getInt("LevelReward", -1);
        if (!c.lastDay) {
            EXPECT_EQ(storedDay, 0) << c.what;
        }
        if (c.lastDay && c.day != 0) {
            EXPECT_EQ(storedDay, *c.lastDay) << c.what;
        }
        if (c.day == 0) {
            EXPECT_EQ(storedDay, 0) << c.what;
        }
        // Missing, unreadable or later than today: today's date-time goes in.
        const bool rewritten = !c.lastDate || !DateTime::parse(*c.lastDate) ||
                               DateTime::parse(*c.lastDate)->dayNumber() > kToday.dayNumber();
        const std::string stored = store.getString("VremeIzlaska");
        if (rewritten) {
            EXPECT_EQ(stored, kToday.toText()) << c.what;
        }
        if (!rewritten) {
            EXPECT_EQ(stored, *c.lastDate) << c.what;
        }
        const bool unreadable = c.lastDate && !DateTime::parse(*c.lastDate);
        EXPECT_EQ(fresh.log().contains("cannot read the last date"), unreadable) << c.what;
    }
}

TEST_F(DailyRewardsFixture, ThePanelMarksTheDaysReachedAndShowsEveryAmount) {
    prefs().setString("VremeIzlaska", daysAgo(1));
    prefs().setInt("LevelReward", 2);
    visit();
    ASSERT_TRUE(open());
    EXPECT_EQ(marked(), 3) << "days 1 to 3";
    EXPECT_TRUE(active("Day3/Tick"));
    EXPECT_FALSE(active("Day4/Tick"));
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(h.component<engine::Text>("Day" + std::to_string(d) + "/NumberText")->text,
                  std::to_string(10 * d));
    EXPECT_NEAR(h.find("DailyReward")->transform().localPosition().y, 0, 1)
        << "it has come down onto the screen";
}

TEST_F(DailyRewardsFixture, CollectingPaysOnceCountsUpAndReachesTheBalance) {
    prefs().setString("VremeIzlaska", daysAgo(1));
    prefs().setInt("LevelReward", 2);  // day 3 is due: 30
    prefs().setInt("Score", 5);
    SelectCar::TotalStars = 12;
    visit();
    ASSERT_TRUE(open());
    EXPECT_EQ(counter(), "12") << "the run's stars so far";

    tap("DailyReward/AnimationHolder/Body/btnCollect");
    EXPECT_EQ(prefs().getInt("Score"), 35);
    EXPECT_EQ(coins(), "35");
    EXPECT_EQ(prefs().getInt("LevelReward"), 3);
    EXPECT_EQ(prefs().getString("VremeIzlaska"), kToday.toText());
    EXPECT_EQ(SelectCar::TotalStars, 42);
    // More presses, and the payment asked for again, pay nothing more.
    DailyRewards* rewards = DailyRewards::instance.get();
    rewards->Collect();
    rewards->TakeReward();
    EXPECT_EQ(prefs().getInt("Score"), 35);
    EXPECT_EQ(SelectCar::TotalStars, 42);

    // The counter climbs by 3, ten times, 0.07 s apart, then the panel goes.
    std::vector<std::string> shown;
    std::vector<double> at;
    while (open() && at.size() < 40 && h.engine().time().time < 10) {
        h.step();
        if (shown.empty() || counter() != shown.back()) {
            shown.push_back(counter());
            at.push_back(h.engine().time().time);
        }
    }
    std::vector<std::string> expected;
    for (int v = 15; v <= 42; v += 3) expected.push_back(std::to_string(v));
    EXPECT_EQ(shown, expected);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.07, 0.02);
    EXPECT_FALSE(open());
    EXPECT_NEAR(h.engine().time().time - at.back(), 0.27, 0.03)
        << "0.07 s and 0.2 s after the last";

    // Stored at once: a new run has the coins, and nothing more is due today.
    h.restart();
    setToday(e());
    EXPECT_EQ(prefs().getInt("Score"), 35);
    visit();
    EXPECT_FALSE(open());
    EXPECT_EQ(coins(), "35");
}

TEST_F(DailyRewardsFixture, TheSixthDayIsPaidWithoutCountingAndTheCloseButtonEndsIt) {
    prefs().setString("VremeIzlaska", daysAgo(1));
    prefs().setInt("LevelReward", 5);
    visit();
    ASSERT_TRUE(open());
    ASSERT_EQ(DailyRewards::LevelReward, 6);
    tap("DailyReward/AnimationHolder/Body/btnCollect");
    EXPECT_EQ(SelectCar::TotalStars, 60);
    EXPECT_EQ(prefs().getInt("Score"), 60);
    h.runFor(2);
    EXPECT_EQ(counter(), "0") << "no count-up on day 6";
    EXPECT_TRUE(open()) << "the panel stays";
    tap("DailyReward/AnimationHolder/Body/btnClose");
    EXPECT_FALSE(open());
    h.runFor(0.6);
    EXPECT_GT(h.find("DailyReward")->transform().localPosition().y, 1900) << "gone up again";
}

TEST_F(DailyRewardsFixture, TheBackKeyClosesTheCalendarAndThenLeavesTheHubAlone) {
    visit();  // a first start: day 1 is due
    ASSERT_TRUE(open());
    h.key(engine::Key::Escape);
    h.step();
    EXPECT_FALSE(open());
    EXPECT_EQ(prefs().getInt("Score"), 0) << "closing is not collecting";
    h.runFor(2.5);  // past the key's lock
    h.key(engine::Key::Escape);
    h.step();
    EXPECT_FALSE(open()) << "a second press does not bring it back";
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Main_Selection");
}

TEST_F(DailyRewardsFixture, LeavingTheAppKeepsTheDaySoTheRewardWaitsForTomorrow) {
    prefs().setString("VremeIzlaska", daysAgo(1));
    prefs().setInt("LevelReward", 2);
    visit();
    ASSERT_TRUE(open());
    e().pause(true);  // sent to the background without collecting
    EXPECT_EQ(prefs().getString("VremeIzlaska"), kToday.toText());

    h.restart();
    setToday(e());
    visit();
    EXPECT_FALSE(open()) << "already handled today";

    h.restart();
    setToday(e(), DateTime::fromDayNumber(kToday.dayNumber() + 1));
    visit();
    EXPECT_TRUE(open());
    EXPECT_EQ(DailyRewards::LevelReward, 3) << "on from the last day collected";
}
