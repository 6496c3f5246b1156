#pragma once
// A button that offers a rewarded video; RewardInteger says what watching
// it earns (0: the car selection's coins, 1: 500 drive coins, 2: the drive's
// win reward once more).
#include "platform/Component.h"

class RewardVideoAdCaller_CB : public engine::Behaviour<RewardVideoAdCaller_CB> {
public:
    int RewardInteger = 0;

    void CallRewardedVideo();
    void CallRewardedVideoLovin() { CallRewardedVideo(); }
    const engine::MethodTable& methods() const override;

private:
    void reward();
};
