#include "shell/AdsInitilizer.h"

void AdsInitilizer::awake() {
    instance = this;
    PersonlizedAds = false;
}

const engine::MethodTable& AdsInitilizer::methods() const {
    static const auto table = engine::MethodTable::of<AdsInitilizer>({
        {"CallAdsNow", &AdsInitilizer::CallAdsNow},
    });
    return table;
}
