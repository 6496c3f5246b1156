#pragma once
// Our own ad network. Its ads are the game's short house clips, played on a
// HouseAdPlayer; there is no server, no identifier and nothing personal.
// Like any network it answers from a thread of its own: start, loads, and
// every event of a shown ad (opened, impression, clicked, earned, closed,
// failed to open) arrive there, never on the game's main loop.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/HouseAdPlayer.h"
#include "ads/Worker.h"

namespace ads {

class HouseAdNetwork : public AdNetwork {
public:
    static constexpr const char* kTestVideoUnit = "house-test/rewarded-video";
    static constexpr const char* kTestInterstitialUnit = "house-test/rewarded-interstitial";

    struct Unit {
        std::string id;
        AdFormat format;
    };
    // The live units it serves; the test units are always served too.
    explicit HouseAdNetwork(std::vector<Unit> units);
    ~HouseAdNetwork() override;

    void start(Started done) override;
    void load(AdFormat format, const std::string& unitId, const std::string& keyword,
              Loaded done) override;
    std::string testUnitId(AdFormat format) const override;

    // The screen the clips play on; its clips are what the network has to offer.
    void attachScreen(HouseAdPlayer& player);
    // Off: every load answers that there is no ad to fill it.
    void setFill(bool on);
    // Blocks until every answer so far has been given (tests, and a clean quit).
    void waitIdle() { worker_.waitIdle(); }
    // What it was asked, oldest first: "start", "load video <unit> <keyword>",
    // "show interstitial Truck", ...
    std::vector<std::string> requests() const;

    // How a delivered ad reaches back: the network may be gone by then.
    struct Link;

private:
    friend class HouseAd;
    struct ClipOffer {
        std::string name;
        std::vector<std::string> keywords;
    };
    int pickClip(AdFormat format, const std::string& keyword);  // worker thread, locked
    void note(std::string request);
    void play(const std::shared_ptr<class HouseAd>& ad);  // main thread
    void post(std::function<void()> task) { worker_.post(std::move(task)); }

    std::vector<Unit> units_;
    std::shared_ptr<Link> link_;
    engine::Handle<HouseAdPlayer> screen_;  // main thread only

    mutable std::mutex mutex_;  // guards what follows
    std::vector<ClipOffer> clips_;
    std::vector<std::string> requests_;
    bool started_ = false;
    bool fill_ = true;
    int nextClip_[2] = {0, 0};  // per format, so successive ads differ

    Worker worker_;  // last: its thread ends before the rest goes
};

}  // namespace ads
