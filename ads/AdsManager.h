#pragma once
// The ad service of the whole run: loads a rewarded video and a rewarded
// interstitial from the ad network, shows one of them, alternating, when
// the game asks for a rewarded ad, pays the reward of the request whose ad
// was watched, logs analytics events and can show the no-internet overlay.
// The network and analytics answer from their own threads; every answer is
// handed to the main loop and acted on at the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/Analytics.h"
#include "ads/MainThreadQueue.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Static.h"

namespace ads {
class AdNetwork;
class RewardedAd;
enum class AdFormat;
}  // namespace ads

enum class AdsType { TestAds = 0, LiveAds = 1 };

class AdsManager : public engine::Behaviour<AdsManager> {
public:
    bool withoutAds = false;           // does nothing at all
    bool useLowEndDeviceFlag = false;  // 1500 MB of memory or less counts as low-end
    bool useInternetChecker = false;   // the no-internet check 0.5 s after creation
    AdsType adsType = AdsType::TestAds;
    bool enableLogs = false;  // the service's own diagnostic lines
    std::string RewardedVideoAdID;
    std::string RewardedInsterstitialAdID;
    engine::Handle<engine::Object> InterIsNotAvailImg;  // may be absent
    // The keyword the rewarded interstitial's request carries.
    std::string interstitialKeyword = "cars";

    std::shared_ptr<ads::RewardedAd> rewardAdObj;      // the loaded rewarded video
    std::shared_ptr<ads::RewardedAd> rewardInstAdObj;  // the loaded rewarded interstitial
    inline static engine::Static<engine::Handle<AdsManager>> instance;
    // A request whose ad is on the screen, waiting for that ad's reward.
    struct AdRequest {
        const ads::RewardedAd* ad;  // identity only: the showing it waits for
        std::function<void()> callback;
    };
    std::vector<AdRequest> OnAdCompleted;
    int a = 0;  // format preferred next: 0 rewarded video, 1 rewarded interstitial
    bool isLowEndDevice = false;
    ads::DependencyStatus dependencyStatus = ads::DependencyStatus::UnavailableOther;

    static constexpr int kLowEndMemoryMB = 1500;

    void awake() override;
    void start() override;
    void update() override;

    // callback runs once, after the player has earned the reward of the ad
    // this request shows. The only way the game asks for an ad.
    void ShowRewardedAdsBoth(std::function<void()> callback);
    void LogEvent(const std::string& name);
    void InterntIsNotAvailable();

    void LoadAds();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();
    // Whether a format has an ad that can be shown now.
    bool canShow(ads::AdFormat format) const;

    const engine::MethodTable& methods() const override;

private:
    bool ShowRewardedAd(std::function<void()> callback);
    bool ShowRewardedInterstitialAd(std::function<void()> callback);
    void show(const std::shared_ptr<ads::RewardedAd>& ad, std::function<void()> callback);
    void load(ads::AdFormat format);
    void loaded(ads::AdFormat format, std::shared_ptr<ads::RewardedAd> ad,
                const std::string& error);
    void RewardEarned(const ads::RewardedAd* ad);
    // The showing of ad is over: a request still waiting for it is not paid.
    void nullifyEvent(const ads::RewardedAd* ad);
    void startAnalytics();
    void diag(const std::string& line);
    ads::AdNetwork* network();
    ads::Analytics* analytics();
    // Hands fn to the main loop; safe from any thread.
    std::function<void(std::function<void(AdsManager&)>)> toMain();

    ads::OwnQueue inbox_;
    bool loading_[2] = {false, false};  // a load of that format is under way
};
