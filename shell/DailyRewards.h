#pragma once
// The six-day reward calendar. On each calendar day after a day on which
// the child collected, the next day's reward is due; a missed day starts it
// over at day 1, and so does the day after day 6. The panel this sits on
// slides in with the days marked, and collecting counts the coins up.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Static.h"

namespace engine {
class Text;
}

class DailyRewards : public engine::Behaviour<DailyRewards> {
public:
    // Entry d - 1 is the reward of day d.
    inline static engine::Static<std::array<int, 6>> DailyRewardAmount{
        std::array<int, 6>{10, 20, 30, 40, 50, 60}};
    inline static engine::Static<int> LevelReward{
        0};  // the day due (1 to 6) after a test; 0 after a reset
    inline static engine::Static<engine::Handle<DailyRewards>> instance;

    // The counter on the panel, found by this path when testing.
    static constexpr const char* kCounterPath =
        "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";

    bool rewardCompleted = false;  // this panel's reward has been paid
    bool bCollected = false;       // the collect button has been pressed
    engine::Handle<engine::Text> moneyText;
    engine::DateTime quitTime;   // the calendar date of the stored "VremeIzlaska"
    std::string lastPlayDate;    // the "VremeIzlaska" text last read
    std::string timeQuitString;  // and last written
    // Set by the screen that hosts the panel: when it starts, the test runs
    // and the panel comes in if a reward is due.
    bool showWhenDue = false;

    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    bool TestDailyRewards();
    void ShowDailyReward();
    void Collect();
    void TakeReward();
    engine::Sequence moneyCounter(int amount);
    // The panel's close button (day 6 leaves the panel open once paid).
    void CloseDailyReward();
    const engine::MethodTable& methods() const override;

private:
    engine::Sequence Greet();
    void storeNow();
    void setOpen(bool open);
    bool dayInTable() const;
};
