/*
 * Keeps each request as a line of text and queues the answers to start, load and show in one list.
 * beforeUpdate gives them in the order of the requests, so no callback runs inside the call that
 * asked for it. The fill flag decides whether loads succeed and shown ads earn.
 */
#include "ads/LocalAdNetwork.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace ads {

namespace {
const char* nameOf(AdFormat f) {
    return f == AdFormat::RewardedVideo ? "video" : "interstitial";
}
}  // namespace

AdNetwork& LocalAdNetwork::ensure(engine::Engine& e) {
    if (AdNetwork* n = AdNetwork::of(e)) return *n;
    return e.addSubsystem<AdNetwork>(std::make_unique<LocalAdNetwork>());
}

void LocalAdNetwork::start(std::function<void(const std::string&)> done) {
    requests.push_back("start");
    pending_.push_back([done] {
        if (done) done("local");
    });
}

void LocalAdNetwork::setPersonalizedAds(bool on) {
    personalized = on;
    requests.push_back(on ? "personalized on" : "personalized off");
}

void LocalAdNetwork::load(AdFormat format, const std::string& unitId,
                          std::function<void(bool)> done) {
    requests.push_back(std::string("load ") + nameOf(format) + " " + unitId);
    // Taken at the request: changing fill before the answer is given does not alter it.
    const bool loaded = fill;
    pending_.push_back([done, loaded] {
        if (done) done(loaded);
    });
}

bool LocalAdNetwork::canShow(AdFormat) const {
    return fill;
}

void LocalAdNetwork::show(AdFormat format, std::function<void()> onEarned,
                          std::function<void()> onClosed) {
    requests.push_back(std::string("show ") + nameOf(format));
    const bool shown = fill;
    pending_.push_back([onEarned, onClosed, shown] {
        // Earned comes before closed; without fill the ad only closes, so a waiting caller still
        // hears back.
        if (shown && onEarned) onEarned();
        if (onClosed) onClosed();
    });
}

void LocalAdNetwork::beforeUpdate() {
    // Answers given now may ask for more; those wait for the next frame.
    auto now = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied before answers add to it.
    pending_.clear();
    for (auto& answer : now) answer();
}

}  // namespace ads
