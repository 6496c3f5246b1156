/*
 * Turns a button tap into a rewarded video and pays the reward that RewardInteger selects. The tap
 * hands the ad service a callback, and the payment happens only when the service calls it. The
 * coin rewards go straight into the saved "Coins" value, while the win reward also updates the
 * finish panel's texts and this object's button.
 */
#include "ads/RewardVideoAdCaller_CB.h"

#include <exception>
#include <string>

#include "ads/AdsManager.h"
#include "ads/FinishPanel.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/Coin_Update.h"
#include "wash/SelectCar.h"

void RewardVideoAdCaller_CB::CallRewardedVideo() {
    AdsManager* service = AdsManager::instance.get();
    if (!service) {
        log().warning("RewardVideoAdCaller_CB: no ad service in this run");
        return;
    }
    // The callback may run after this component is gone, so it holds a handle and tests it rather
    // than keeping a bare this.
    engine::Handle<RewardVideoAdCaller_CB> self(this);
    service->ShowRewardedAdsBoth([self] {
        if (self) self->OnRewarded();
    });
}

void RewardVideoAdCaller_CB::OnRewarded() {
    // A reward that goes wrong costs the player nothing else.
    try {
        switch (RewardInteger) {
            case 0:
                // Each of the two is told only if it exists; neither depends on the other.
                if (SelectCar* s = SelectCar::instance.get()) s->OnCheckSuccessVideo();
                if (Coin_Update* c = Coin_Update::instance.get()) c->OnCheckCoiUpdate();
                break;
            case 1:
                prefs().addInt("Coins", kDriveCoinsReward);
                break;
            case 2:
                DoubleWinReward();
                break;
            default:
                // A button wired with a reward the game does not know.
                log().warning("RewardVideoAdCaller_CB: no reward " + std::to_string(RewardInteger));
                break;
        }
    } catch (const std::exception& e) {
        log().warning(std::string("RewardVideoAdCaller_CB: the reward failed: ") + e.what());
    }
}

void RewardVideoAdCaller_CB::DoubleWinReward() {
    ads::FinishPanel* panel = ads::FinishPanel::instance.get();
    // Without a panel there is no win amount to read, so nothing is paid and the button stays as
    // it is.
    if (!panel) return;
    const int n = panel->winReward();
    const int before = prefs().getInt("Coins");
    log().info("before : " + std::to_string(before));
    // Doubled as long long, since twice a large int could overflow.
    if (engine::Text* win = panel->winText()) win->text = std::to_string(2LL * n);
    // Only one more n is added, though the text shows twice n: with 100 coins and a win of 50, the
    // win text reads 100 and the balance becomes 150.
    const int after = prefs().addInt("Coins", n);
    log().info("After : " + std::to_string(after));
    // The reward is doubled once: the button is spent.
    if (auto* button = getComponent<engine::Button>()) button->interactable = false;
    if (engine::Text* coins = panel->coinText()) coins->text = std::to_string(after);
}

const engine::MethodTable& RewardVideoAdCaller_CB::methods() const {
    // Buttons are wired by these strings, so they must stay the same if a method is renamed.
    static const auto table = engine::MethodTable::of<RewardVideoAdCaller_CB>({
        {"CallRewardedVideo", &RewardVideoAdCaller_CB::CallRewardedVideo},
        {"CallRewardedVideoLovin", &RewardVideoAdCaller_CB::CallRewardedVideoLovin},
    });
    return table;
}
