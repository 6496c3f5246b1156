/*
 * start publishes this object twice, under its own type and as the ads::FinishPanel. The finish
 * runs in pointLoadBubble, which hides the controls, waits, stops the horn, opens the win menu and
 * pays the reward into "Coins". Handles are checked before use, so an unset one only skips its own
 * step.
 */
#include "drive/BubbleLoad.h"

#include <string>

#include "drive/Active_Level.h"
#include "drive/GameManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kWinMenuDelay = 3;  // seconds of coasting before the win menu
}

void BubbleLoad::start() {
    _coinCount = prefs().getInt("Score", 0);
    instance = this;
    ads::FinishPanel::instance = this;
    if (levelText) levelText->setActive(true);
}

void BubbleLoad::OnCheckDisableObj() {
    for (auto& o : UiObject)
        if (o) o->setActive(false);
}

void BubbleLoad::OnCheckEnableObj() {
    for (auto& o : UiObject)
        if (o) o->setActive(true);
}

engine::Sequence BubbleLoad::pointLoadBubble() {
    OnCheckDisableObj();
    co_await engine::Wait(kWinMenuDelay);
    if (active_Level) active_Level->Stopsound();
    if (GameManager && GameManager->youWinMenu) GameManager->youWinMenu->setActive(true);
    if (coin_textWin) coin_textWin->text = std::to_string(_coinCount1);
    // The reward the menu shows is paid, once, so that doubling it really
    // leaves twice as much.
    if (!rewarded_) {
        // Set before paying, so running the sequence again reopens the menu without adding coins.
        rewarded_ = true;
        // With 200 stored and a reward of 50, "Coins" becomes 250; a missing entry counts as 0.
        const int coins = prefs().addInt("Coins", _coinCount1, 0);
        if (_cointText) _cointText->text = std::to_string(coins);
    }
}

const engine::MethodTable& BubbleLoad::methods() const {
    static const auto table = engine::MethodTable::of<BubbleLoad>({
        {"OnCheckDisableObj", &BubbleLoad::OnCheckDisableObj},
        {"OnCheckEnableObj", &BubbleLoad::OnCheckEnableObj},
        {"pointLoadBubble", &BubbleLoad::pointLoadBubble},
    });
    return table;
}
