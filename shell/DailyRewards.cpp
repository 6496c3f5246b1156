/*
 * Runs a six-day reward calendar on top of stored preferences. TestDailyRewards compares today
 * with the stored date and sets LevelReward, the day that is due; ShowDailyReward then lights up
 * the days so far, and Collect pays and saves. That order matters, since showing and paying both
 * rely on LevelReward. The date is also renewed on pause and quit, so it marks the last use, not
 * only the last collection.
 */
#include "shell/DailyRewards.h"

#include <algorithm>
#include <charconv>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"
#include "shell/EscapePopUp.h"
#include "shell/SoundManager.h"
#include "wash/SelectCar.h"

namespace {
constexpr int kDays = 6;
// The panel waits above the screen; its "IsOpen" animation brings it down.
const engine::Vec2 kPanelAbove{0, 1970};
// The hub shows first, then the calendar comes in.
constexpr double kGreetDelay = 0.6;
}  // namespace

void DailyRewards::start() {
    instance = this;
    if (showWhenDue) startSequence(Greet(), "Greet");
}

engine::Sequence DailyRewards::Greet() {
    if (!TestDailyRewards()) co_return;
    co_await engine::Wait(kGreetDelay);
    ShowDailyReward();
}

// Sets the preference without flushing; Collect and the pause and quit handlers flush afterwards.
void DailyRewards::storeNow() {
    timeQuitString = engine().services().localTime().toText();
    prefs().setString("VremeIzlaska", timeQuitString);
}

void DailyRewards::setOpen(bool open) {
    if (auto* animator = getComponent<engine::Animator>()) animator->setBool("IsOpen", open);
    // The panel stays active while it is up or down: the back key learns from here.
    if (auto* popUp = getComponent<EscapePopUp>()) {
        if (open) {
            popUp->Opened();
        } else {
            popUp->Closed();
        }
    }
}

bool DailyRewards::dayInTable() const {
    // Day 0 means no reward is due. Paying reads DailyRewardAmount[LevelReward - 1], so this test
    // must come first.
    return LevelReward >= 1 && LevelReward <= kDays;
}

bool DailyRewards::TestDailyRewards() {
    if (engine::Object* counter = scene().find(kCounterPath))
        moneyText = counter->getComponent<engine::Text>();
    if (moneyText) moneyText->text = std::to_string(SelectCar::TotalStars);
    const long long today = engine().services().localTime().dayNumber();

    if (prefs().hasKey("LevelReward")) {
        LevelReward = prefs().getInt("LevelReward");
    } else {
        LevelReward = 0;
        prefs().setInt("LevelReward", 0);
    }
    if (LevelReward < 0 || LevelReward > kDays) {
        // Read as it stands it would pay from outside the table.
        log().warning("daily rewards: stored day " + std::to_string(LevelReward) +
                      " is not 0 to 6; the calendar starts over");
        LevelReward = 0;
    }

    // Never stored, or unreadable: the last collection counts as long past.
    quitTime = engine::DateTime{};
    if (prefs().hasKey("VremeIzlaska")) {
        lastPlayDate = prefs().getString("VremeIzlaska");
        if (auto last = engine::DateTime::parse(lastPlayDate)) {
            quitTime = last->date();
        } else {
            log().warning("daily rewards: cannot read the last date '" +
                          lastPlayDate.substr(0, 40) + "'; day 1 is due");
            storeNow();
        }
    } else {
        storeNow();
    }

    // Stored day 3 dated yesterday gives day 4, day 6 gives day 1 again, and a gap of two days or
    // more gives day 1. The new day lives in memory until Collect stores it.
    const long long last = quitTime.dayNumber();
    if (last + 1 == today) {
        LevelReward = LevelReward == kDays ? 1 : LevelReward + 1;
        return true;
    }
    if (last + 1 < today) {
        LevelReward = 1;
        return true;
    }
    if (last == today) return false;
    // A date after today (the clock was set back): start over from today.
    LevelReward = 0;
    prefs().setInt("LevelReward", 0);
    storeNow();
    return false;
}

void DailyRewards::ShowDailyReward() {
    if (auto* rect = getComponent<engine::RectTransform>()) rect->setAnchoredPosition(kPanelAbove);
    setOpen(true);
    // On day 3 the triggers go to Day1 to Day3, while the amounts below are written for all six.
    for (int d = 1; d <= std::min<int>(LevelReward, kDays); ++d)
        if (engine::Object* day = scene().find("Day" + std::to_string(d)))
            if (auto* animator = day->getComponent<engine::Animator>())
                animator->setTrigger("EnableImage");
    for (int d = 1; d <= kDays; ++d)
        if (engine::Object* number = scene().find("Day" + std::to_string(d) + "/NumberText"))
            if (auto* text = number->getComponent<engine::Text>())
                text->text = std::to_string(DailyRewardAmount[d - 1]);
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Correct.get());
}

void DailyRewards::Collect() {
    if (bCollected) return;
    // Checked before bCollected is set, so a press refused here does not block a later one.
    if (!dayInTable()) {
        log().warning("daily rewards: nothing to collect before a reward is due");
        return;
    }
    bCollected = true;
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    // Date, day and coins are all set before the one flush, so a restart finds the day taken and
    // the coins paid.
    storeNow();
    prefs().setInt("LevelReward", LevelReward);
    // The coins shown counting up reach the balance too, in the same write.
    prefs().addInt("Score", DailyRewardAmount[LevelReward - 1]);
    prefs().flush();
    // Comes after the new balance is stored, since the display reads it from the preferences.
    if (Coin_Update* coins = Coin_Update::instance.get()) coins->OnCheckCoiUpdate();
    TakeReward();
}

void DailyRewards::TakeReward() {
    // Can also be called by name, so it guards itself: rewardCompleted keeps TotalStars from
    // growing twice.
    if (rewardCompleted || !dayInTable()) return;
    const int amount = DailyRewardAmount[LevelReward - 1];
    // On day 6 this call starts no counter, so the closing at the counter's end does not follow
    // either.
    if (LevelReward != kDays) startSequence("moneyCounter", amount);
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Coins.get());
    SelectCar::TotalStars += amount;
    rewardCompleted = true;
}

engine::Sequence DailyRewards::moneyCounter(int amount) {
    int current = 0;
    if (moneyText) {
        // Counting starts at the number on screen; text that does not begin with a number leaves
        // current at 0.
        const std::string& shown = moneyText->text;
        std::from_chars(shown.data(), shown.data() + shown.size(), current);
    }
    const int target = current + amount;
    // Whole tenths of the amount; never past the target, whatever the amount.
    const int step = std::max(1, amount / 10);
    // From 120 with 50 coins the step is 5, so ten rounds of 0.07 s reach 170. With 25 coins the
    // step is 2, and the thirteenth round is cut to 1.
    while (current < target) {
        current = std::min(target, current + step);
        if (moneyText) moneyText->text = std::to_string(current);
        co_await engine::Wait(0.07);
    }
    co_await engine::Wait(0.2);
    setOpen(false);
}

void DailyRewards::CloseDailyReward() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    setOpen(false);
}

void DailyRewards::onApplicationPause(bool paused) {
    // Acts on the way into the background, not on the return. A phone may end a paused app without
    // a quit call, so the date is flushed here already.
    if (!paused) return;
    storeNow();
    prefs().flush();
}

void DailyRewards::onApplicationQuit() {
    storeNow();
    prefs().flush();
}

// moneyCounter has to stay listed under this name, because TakeReward starts it by that text.
const engine::MethodTable& DailyRewards::methods() const {
    static const auto table = engine::MethodTable::of<DailyRewards>({
        {"Collect", &DailyRewards::Collect},
        {"TakeReward", &DailyRewards::TakeReward},
        {"ShowDailyReward", &DailyRewards::ShowDailyReward},
        {"moneyCounter", &DailyRewards::moneyCounter},
        {"CloseDailyReward", &DailyRewards::CloseDailyReward},
    });
    return table;
}
