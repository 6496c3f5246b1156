#pragma once
// What the game asks of an ad network: start it, load a rewarded ad of a
// format by unit identifier, ask whether one can be shown, show it with a
// reward handler. A real network answers from its own threads; every answer
// reaches the game on the main loop.
#include <functional>
#include <string>

#include "platform/Engine.h"

namespace ads {

enum class AdFormat { RewardedVideo, RewardedInterstitial };

class AdNetwork : public engine::Subsystem {
public:
    // The network the app runs with (null when none was added).
    static AdNetwork* of(engine::Engine& e) { return e.subsystem<AdNetwork>(); }

    // done(status): a non-empty status once the network has started.
    virtual void start(std::function<void(const std::string& status)> done) = 0;
    virtual void setPersonalizedAds(bool on) = 0;
    virtual void load(AdFormat format, const std::string& unitId,
                      std::function<void(bool loaded)> done) = 0;
    virtual bool canShow(AdFormat format) const = 0;
    // onEarned when the player has earned the reward; onClosed when the ad is gone.
    virtual void show(AdFormat format, std::function<void()> onEarned,
                      std::function<void()> onClosed) = 0;
};

}  // namespace ads
