#pragma once
// Marks that the ad service may start, and whether it may personalise ads.
#include "platform/Component.h"
#include "platform/Static.h"

class AdsInitilizer : public engine::Behaviour<AdsInitilizer> {
public:
    inline static engine::Static<engine::Handle<AdsInitilizer>> instance;
    inline static engine::Static<bool> PersonlizedAds{false};

    void awake() override;
    // The ad service starts on its own; this call is kept for the loading bar.
    void CallAdsNow() {}
    const engine::MethodTable& methods() const override;
};
