#pragma once
// What the ad service needs of an ad network: start it, load a rewarded
// video or a rewarded interstitial by unit identifier, ask whether a loaded
// ad can be shown, show it with a reward handler, destroy it, and hear its
// events. A network answers from its own thread: whoever hands it a
// function must expect the call there.
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace ads {

enum class AdFormat { RewardedVideo, RewardedInterstitial };

// What a shown ad tells its owner, from the network's thread.
struct AdEvents {
    std::function<void()> opened;  // its full-screen content is up
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToOpen;
};

// One ad the network has delivered; it can be shown once.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual AdFormat format() const = 0;
    virtual std::string responseInfo() const = 0;
    virtual void setEvents(AdEvents events) = 0;
    virtual bool canShowAd() const = 0;
    // onEarned runs once the player has earned the reward of this showing.
    virtual void show(std::function<void()> onEarned) = 0;
    // No events come after this; the ad cannot be shown any more.
    virtual void destroy() = 0;
};

class AdNetwork : public engine::Subsystem {
public:
    // The network the app runs with (null when none was added).
    static AdNetwork* of(engine::Engine& e) { return e.subsystem<AdNetwork>(); }

    // status: non-empty once the network has started.
    using Started = std::function<void(const std::string& status)>;
    // Either an ad, or none and the error.
    using Loaded = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

    virtual void start(Started done) = 0;
    virtual void load(AdFormat format, const std::string& unitId, const std::string& keyword,
                      Loaded done) = 0;
    // The unit identifiers the network publishes for testing.
    virtual std::string testUnitId(AdFormat format) const = 0;
};

}  // namespace ads
