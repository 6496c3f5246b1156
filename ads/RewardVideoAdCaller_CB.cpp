#include "ads/RewardVideoAdCaller_CB.h"

#include "ads/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "wash/SelectCar.h"

// Until the ad service lands, the button asks the network for a rewarded
// video itself.
void RewardVideoAdCaller_CB::CallRewardedVideo() {
    ads::AdNetwork* network = ads::AdNetwork::of(engine());
    if (!network) return;
    if (!network->canShow(ads::AdFormat::RewardedVideo)) {
        network->load(ads::AdFormat::RewardedVideo, "", nullptr);
        return;
    }
    engine::Handle<RewardVideoAdCaller_CB> self(this);
    network->show(
        ads::AdFormat::RewardedVideo,
        [self] {
            if (self) self->reward();
        },
        nullptr);
}

void RewardVideoAdCaller_CB::reward() {
    switch (RewardInteger) {
        case 0:
            if (SelectCar* s = SelectCar::instance.get()) s->OnCheckSuccessVideo();
            break;
        case 1:
            prefs().addInt("Coins", 500);
            break;
        default:
            break;
    }
}

const engine::MethodTable& RewardVideoAdCaller_CB::methods() const {
    static const auto table = engine::MethodTable::of<RewardVideoAdCaller_CB>({
        {"CallRewardedVideo", &RewardVideoAdCaller_CB::CallRewardedVideo},
        {"CallRewardedVideoLovin", &RewardVideoAdCaller_CB::CallRewardedVideoLovin},
    });
    return table;
}
