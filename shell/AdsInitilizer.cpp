/*
 * Registers the component as the shared instance, switches personalised ads off on awake, and
 * makes CallAdsNow callable by name.
 */
#include "shell/AdsInitilizer.h"

#include "platform/Object.h"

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
