#pragma once
// A button that offers a rewarded video; RewardInteger says what watching
// it earns: 0 the car selection's coins, 1 500 drive coins, 2 the drive's
// win reward once more.
//
// How a button uses it: add it to the button's own object, set its reward
// and call CallRewardedVideo on a tap; the scene makes sure of the service
// of the run with content::ensureAdsManager(e):
//
//     auto& caller = button.addComponent<RewardVideoAdCaller_CB>();
//     caller.RewardInteger = 1;  // the garage: 500 "Coins"
//     button.getComponent<engine::Button>()->onClick.addCall(caller, "CallRewardedVideo");
//
// Reward 2 needs a live ads::FinishPanel (the win menu) and makes the Button
// on this object non-interactable once paid. A reward pays once, after the
// clip has played and been closed; a tap with no clip ready pays nothing.
#include "platform/Component.h"

class RewardVideoAdCaller_CB : public engine::Behaviour<RewardVideoAdCaller_CB> {
public:
    int RewardInteger = 0;

    static constexpr int kDriveCoinsReward = 500;

    void CallRewardedVideo();
    void CallRewardedVideoLovin() { CallRewardedVideo(); }
    const engine::MethodTable& methods() const override;

private:
    void OnRewarded();
    void DoubleWinReward();
};
