/*
 * Serves the app's own clips as rewarded ads through the AdNetwork interface. Loads are answered
 * from the network's thread with a HouseAd that names its clip by index. Showing starts on the
 * main thread: HouseAd::show() calls play(), the screen reports back, and each report is posted to
 * the network's thread, where the ad calls its owner's handlers. Link lets ads and reports outlive
 * the network, since they reach it only through a pointer that its destructor clears.
 */
#include "ads/HouseAdNetwork.h"

#include <algorithm>

namespace ads {

namespace {
const char* nameOf(AdFormat f) {
    return f == AdFormat::RewardedVideo ? "video" : "interstitial";
}
}  // namespace

struct HouseAdNetwork::Link {
    std::mutex mutex;
    HouseAdNetwork* network = nullptr;  // cleared when the network goes
};

// One delivered clip. The main thread shows and destroys it; the network's
// thread tells its owner what happened.
class HouseAd final : public RewardedAd, public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(std::shared_ptr<HouseAdNetwork::Link> link, AdFormat format, int clip,
            std::string response)
        : link_(std::move(link)), format_(format), clip_(clip), response_(std::move(response)) {}

    AdFormat format() const override { return format_; }
    std::string responseInfo() const override { return response_; }
    int clip() const { return clip_; }

    void setEvents(AdEvents events) override {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }
    bool canShowAd() const override {
        std::lock_guard lock(mutex_);
        return state_ == State::Ready;
    }
    void show(std::function<void()> onEarned) override {
        // Posted work captures this shared pointer, so the ad lives until that work has run even
        // if its owner lets go.
        std::shared_ptr<HouseAd> self = shared_from_this();
        HouseAdNetwork* network;
        {
            // The network goes only on the main thread, where this runs too.
            std::lock_guard networkLock(link_->mutex);
            network = link_->network;
        }
        if (!network) return;
        bool ready;
        {
            // Testing and changing the state under one lock means only one show() can take a ready
            // ad.
            std::lock_guard lock(mutex_);
            ready = state_ == State::Ready;
            if (ready) {
                state_ = State::Showing;
                onEarned_ = std::move(onEarned);
            }
        }
        if (!ready) {
            network->post([self] { self->failedToOpen("This ad has been shown already."); });
            return;
        }
        network->play(self);
    }
    void destroy() override {
        std::lock_guard lock(mutex_);
        state_ = State::Destroyed;
        // Dropping the functions also releases whatever they captured.
        events_ = {};
        onEarned_ = nullptr;
    }

    // --- on the network's thread ---
    void opened() {
        call(&AdEvents::opened);
        call(&AdEvents::impression);
    }
    void clicked() { call(&AdEvents::clicked); }
    // Only notes that the clip was watched to the end; closed() does the paying. A clip closed
    // before this earns nothing.
    void completed() {
        std::lock_guard lock(mutex_);
        earned_ = true;
    }
    void closed() {
        std::function<void()> pay, closed;
        {
            std::lock_guard lock(mutex_);
            // A second close, or one that arrives after destroy(), ends here, so the reward is
            // paid at most once.
            if (state_ != State::Showing) return;
            state_ = State::Done;
            // The reward goes with the close, so the player sees it paid.
            if (earned_) pay = std::move(onEarned_);
            onEarned_ = nullptr;
            closed = events_.closed;
        }
        // Both run with the mutex released, so a handler may call back into this ad. The reward
        // goes first because AdsManager drops the requests still waiting when it handles the
        // close.
        if (pay) pay();
        if (closed) closed();
    }
    void failedToOpen(const std::string& error) {
        std::function<void(const std::string&)> failed;
        {
            std::lock_guard lock(mutex_);
            if (state_ == State::Showing) state_ = State::Done;
            onEarned_ = nullptr;
            failed = events_.failedToOpen;
        }
        if (failed) failed(error);
    }

private:
    enum class State { Ready, Showing, Done, Destroyed };

    // Copies the chosen handler under the lock and runs it outside, and an unset one is skipped:
    // AdsManager, for one, leaves opened empty.
    void call(std::function<void()> AdEvents::*event) {
        std::function<void()> fn;
        {
            std::lock_guard lock(mutex_);
            fn = events_.*event;
        }
        if (fn) fn();
    }

    const std::shared_ptr<HouseAdNetwork::Link> link_;
    const AdFormat format_;
    const int clip_;
    const std::string response_;

    mutable std::mutex mutex_;  // guards what follows
    State state_ = State::Ready;
    bool earned_ = false;
    AdEvents events_;
    std::function<void()> onEarned_;
};

HouseAdNetwork::HouseAdNetwork(std::vector<Unit> units)
    : units_(std::move(units)), link_(std::make_shared<Link>()) {
    // The test units join the configured ones, so loads with the identifiers from testUnitId() are
    // recognised.
    units_.push_back({kTestVideoUnit, AdFormat::RewardedVideo});
    units_.push_back({kTestInterstitialUnit, AdFormat::RewardedInterstitial});
    link_->network = this;
}

HouseAdNetwork::~HouseAdNetwork() {
    // A report holds this mutex while it posts, so the destructor waits for it, and later reports
    // find null.
    std::lock_guard lock(link_->mutex);
    link_->network = nullptr;
}

std::string HouseAdNetwork::testUnitId(AdFormat format) const {
    return format == AdFormat::RewardedVideo ? kTestVideoUnit : kTestInterstitialUnit;
}

void HouseAdNetwork::note(std::string request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

std::vector<std::string> HouseAdNetwork::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void HouseAdNetwork::setFill(bool on) {
    std::lock_guard lock(mutex_);
    fill_ = on;
}

void HouseAdNetwork::attachScreen(HouseAdPlayer& player) {
    screen_ = &player;
    std::lock_guard lock(mutex_);
    // The list is copied in the player's order, because an index into clips_ is later passed to
    // the player as its clip number. Attaching again replaces the list.
    clips_.clear();
    for (const auto& c : player.clips) clips_.push_back({c.name, c.keywords});
}

void HouseAdNetwork::start(Started done) {
    note("start");
    post([this, done = std::move(done)] {
        {
            std::lock_guard lock(mutex_);
            started_ = true;
        }
        if (done) done("house ads ready");
    });
}

// The caller holds mutex_. Returns an index into clips_, or -1 when there are no clips.
int HouseAdNetwork::pickClip(AdFormat format, const std::string& keyword) {
    std::vector<int> fitting;
    for (int i = 0; i < int(clips_.size()); ++i) {
        const auto& words = clips_[size_t(i)].keywords;
        if (keyword.empty() || std::find(words.begin(), words.end(), keyword) != words.end())
            fitting.push_back(i);
    }
    if (fitting.empty())  // a keyword no clip has asks for nothing in particular
        for (int i = 0; i < int(clips_.size()); ++i) fitting.push_back(i);
    if (fitting.empty()) return -1;
    // Each format has its own counter, so the two rotate apart. If clips 0 and 2 fit, counts 0, 1,
    // 2 give clips 0, 2, 0.
    int& next = nextClip_[format == AdFormat::RewardedVideo ? 0 : 1];
    return fitting[size_t(next++) % fitting.size()];
}

void HouseAdNetwork::load(AdFormat format, const std::string& unitId, const std::string& keyword,
                          Loaded done) {
    note(std::string("load ") + nameOf(format) + " " + unitId + (keyword.empty() ? "" : " ") +
         keyword);
    post([this, format, unitId, keyword, done = std::move(done)] {
        std::string error;
        int clip = -1;
        std::string clipName;
        {
            std::lock_guard lock(mutex_);
            // The identifier alone is not enough: a video unit asked for as an interstitial is
            // unknown.
            const bool known = std::any_of(units_.begin(), units_.end(), [&](const Unit& u) {
                return u.id == unitId && u.format == format;
            });
            // pickClip() sits last in the chain, so a refused request does not advance the
            // rotation.
            if (!started_)
                error = "The network has not started.";
            else if (!known)
                error = "No " + std::string(nameOf(format)) + " unit \"" + unitId + "\".";
            else if (!fill_ || (clip = pickClip(format, keyword)) < 0)
                error = "No ad to show right now.";
            else
                clipName = clips_[size_t(clip)].name;
        }
        if (!done) return;
        if (!error.empty()) {
            done(nullptr, error);
            return;
        }
        // The ad gets link_ and not this, as its owner may keep it longer than the network lives.
        done(std::make_shared<HouseAd>(link_, format, clip,
                                       "house clip " + clipName + " for " + unitId),
             "");
    });
}

void HouseAdNetwork::play(const std::shared_ptr<HouseAd>& ad) {
    HouseAdPlayer* player = screen_.get();
    std::string clipName;
    {
        std::lock_guard lock(mutex_);
        // attachScreen() may have put in a shorter list since the load, so the index is checked;
        // the name then stays empty in the note.
        if (ad->clip() < int(clips_.size())) clipName = clips_[size_t(ad->clip())].name;
    }
    note(std::string("show ") + nameOf(ad->format()) + " " + clipName);
    std::weak_ptr<Link> link = link_;
    // The screen tells us on the main thread; its owner hears it on ours.
    auto report = [ad, link](HouseAdPlayer::Event e) {
        std::shared_ptr<Link> l = link.lock();
        if (!l) return;
        // Held during the post, so the network cannot finish its destruction between the null test
        // and the call.
        std::lock_guard lock(l->mutex);
        if (!l->network) return;
        l->network->post([ad, e] {
            switch (e) {
                case HouseAdPlayer::Event::Opened:
                    ad->opened();
                    break;
                case HouseAdPlayer::Event::Clicked:
                    ad->clicked();
                    break;
                case HouseAdPlayer::Event::Completed:
                    ad->completed();
                    break;
                case HouseAdPlayer::Event::Closed:
                    ad->closed();
                    break;
            }
        });
    };
    std::string error;
    // The order matters: the player is asked to play only when it exists and is idle.
    if (!player)
        error = "There is no screen to show the ad on.";
    else if (player->isPlaying())
        error = "Another ad is on the screen.";
    else if (!player->play(ad->clip(), report))
        error = "The clip cannot be played.";
    // Posted rather than called directly, so the owner hears of a failure on the network's thread
    // like the other events.
    if (!error.empty()) post([ad, error] { ad->failedToOpen(error); });
}

}  // namespace ads
