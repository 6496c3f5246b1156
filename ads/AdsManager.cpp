/*
 * Tries to keep one rewarded video and one rewarded interstitial loaded, and pays a request only
 * when its own showing earns the reward. awake() settles which instance survives and begins the
 * analytics check, start() starts the network, and a good answer from it leads to LoadAds().
 * Answers from other threads go through toMain() into inbox_, which update() runs, so the members
 * change on the main loop. A request passes from ShowRewardedAdsBoth() to show(), waits in
 * OnAdCompleted, and leaves it through RewardEarned() or nullifyEvent(). A close or a failed
 * opening then loads the same format again.
 */
#include "ads/AdsManager.h"

#include <algorithm>

#include "ads/AdNetwork.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using ads::AdFormat;
using ads::DependencyStatus;

namespace {
constexpr int kSessionTimeoutSeconds = 30 * 60;

// Index into loading_: the video takes 0 and whatever else takes 1, so the result fits the
// two-element array.
int slot(AdFormat f) {
    return f == AdFormat::RewardedVideo ? 0 : 1;
}
}  // namespace

// The returned function holds its own pointer to the queue beside a bare pointer to this
// component. Posting touches the queue alone; self is dereferenced only when the queued function
// runs.
std::function<void(std::function<void(AdsManager&)>)> AdsManager::toMain() {
    // Only this component drains its queue, so it is alive whenever fn runs.
    return [queue = inbox_.shared(), self = this](std::function<void(AdsManager&)> fn) {
        queue->post([self, fn = std::move(fn)] { fn(*self); });
    };
}

ads::AdNetwork* AdsManager::network() {
    return ads::AdNetwork::of(engine());
}

ads::Analytics* AdsManager::analytics() {
    return ads::Analytics::of(engine());
}

void AdsManager::diag(const std::string& line) {
    if (enableLogs) log().info(line);
}

void AdsManager::awake() {
    if (withoutAds) return;
    // With the flag set, 1500 MB counts as low-end and 1501 MB does not. This has to be settled
    // before start(), because LoadAds() skips the interstitial on such a device.
    isLowEndDevice = useLowEndDeviceFlag && engine().services().systemMemoryMB() <= kLowEndMemoryMB;
    // The method is named by a string, which has to match the entry in methods().
    if (useInternetChecker) invoke("InterntIsNotAvailable", 0.5f);
    if (!instance) {
        instance = this;
        scene().keepAcrossLoads(object());
    } else if (instance.get() != this) {
        scene().destroy(object());
        return;  // the copy goes: the service of the run does the rest
    }
    // Test identifiers replace the configured ones here, before start() can lead to the first
    // load. Without a network the configured ones stay.
    if (adsType == AdsType::TestAds)
        if (ads::AdNetwork* n = network()) {
            RewardedVideoAdID = n->testUnitId(AdFormat::RewardedVideo);
            RewardedInsterstitialAdID = n->testUnitId(AdFormat::RewardedInterstitial);
        }
    if (ads::Analytics* an = analytics())
        an->checkAndFixDependencies([post = toMain()](DependencyStatus s) {
            // The status arrives on the backend's thread, so dependencyStatus is written in the
            // posted function and not in the callback itself.
            post([s](AdsManager& m) {
                m.dependencyStatus = s;
                if (s != DependencyStatus::Available)
                    m.diag(std::string("Could not resolve all analytics dependencies: ") +
                           ads::nameOf(s));
                else
                    m.startAnalytics();
            });
        });
}

void AdsManager::startAnalytics() {
    ads::Analytics* an = analytics();
    if (!an) return;
    an->checkDependencies([post = toMain()](DependencyStatus s) {
        if (s != DependencyStatus::Available) return;
        post([](AdsManager& m) {
            ads::Analytics* an = m.analytics();
            if (!an) return;
            // Collection goes on before LogEvent(), since a backend may drop events while it is
            // off, as FileAnalytics does.
            an->setCollectionEnabled(true);
            an->setUserProperty("sign_up_method", "Google");
            an->setSessionTimeout(kSessionTimeoutSeconds);
            // Only a device's first start is a first open.
            if (an->firstOpen()) m.LogEvent("First Open");
        });
    });
}

void AdsManager::start() {
    if (withoutAds || instance.get() != this) return;
    ads::AdNetwork* n = network();
    if (!n) {
        diag("The ad network did not start: there is none.");
        log().info("Initlize ads Not");
        return;
    }
    n->start([post = toMain()](const std::string& status) {
        post([status](AdsManager& m) {
            // An empty status means the network did not start. Nothing is loaded then, but a later
            // request still tries through ShowRewardedAd().
            if (!status.empty()) {
                m.log().info("Initlize ads");
                m.LoadAds();
            } else {
                m.diag("The ad network did not start.");
                m.log().info("Initlize ads Not");
            }
        });
    });
}

void AdsManager::update() {
    inbox_->runPending();
}

// --- loading -----------------------------------------------------------------

void AdsManager::LoadAds() {
    if (!isLowEndDevice) LoadRewardedInterstitialAd();
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    load(AdFormat::RewardedVideo);
}

void AdsManager::LoadRewardedInterstitialAd() {
    load(AdFormat::RewardedInterstitial);
}

// Drops the held ad of one format before asking for a new one, so canShow() is false for that
// format until loaded() stores the successor.
void AdsManager::load(AdFormat format) {
    const bool video = format == AdFormat::RewardedVideo;
    std::shared_ptr<ads::RewardedAd>& held = video ? rewardAdObj : rewardInstAdObj;
    if (held) {
        if (video) diag("Destroying rewarded ad.");
        // Requests are matched by the ad's address, so those of the old ad must go before it is
        // released: a new ad could get the same address, and its reward would pay them.
        nullifyEvent(held.get());
        held->destroy();
        held.reset();
    }
    diag(video ? "Loading rewarded ad." : "Loading the rewarded interstitial ad.");
    ads::AdNetwork* n = network();
    if (!n) return;
    // Set only after a network was found, because loaded() is what clears it. Without a network no
    // answer would come, and the flag would keep ShowRewardedAd() from ever loading again.
    loading_[slot(format)] = true;
    n->load(
        format, video ? RewardedVideoAdID : RewardedInsterstitialAdID,
        video ? std::string() : interstitialKeyword,
        [post = toMain(), format](std::shared_ptr<ads::RewardedAd> ad, const std::string& error) {
            post([format, ad = std::move(ad), error](AdsManager& m) {
                m.loaded(format, ad, error);
            });
        });
}

void AdsManager::loaded(AdFormat format, std::shared_ptr<ads::RewardedAd> ad,
                        const std::string& error) {
    const bool video = format == AdFormat::RewardedVideo;
    // Cleared ahead of the failure check, so a failed load also frees the format for another try.
    loading_[slot(format)] = false;
    if (!ad) {
        // The next request of this format loads again.
        diag((video ? "Rewarded ad failed to load with error : "
                    : "Rewarded interstitial ad failed to load with error : ") +
             error);
        return;
    }
    if (video) diag("Rewarded ad loaded with response : " + ad->responseInfo());
    (video ? rewardAdObj : rewardInstAdObj) = ad;

    auto post = toMain();
    // The handlers carry the bare address, for comparison only. Capturing ad would let an ad that
    // stores its handlers keep itself alive.
    const ads::RewardedAd* id = ad.get();
    ads::AdEvents events;
    events.impression = [post, video] {
        post([video](AdsManager& m) {
            m.diag(video ? "Rewarded ad recorded an impression."
                         : "Rewarded interstitial ad recorded an impression.");
            m.LogEvent(video ? "RewardedVideo_Ad_Impression_Recorded"
                             : "Rewarded_InterstitialAd_Impression_Recorded");
        });
    };
    events.clicked = [post, video] {
        post([video](AdsManager& m) {
            m.diag(video ? "Rewarded ad was clicked." : "Rewarded interstitial ad was clicked.");
            m.LogEvent(video ? "RewardedVideo_Ad_Clicked" : "Rewarded_InterstitialAd_Clicked");
        });
    };
    events.closed = [post, video, format, id] {
        post([video, format, id](AdsManager& m) {
            m.diag(video ? "Rewarded ad full screen content closed."
                         : "Rewarded interstitial ad full screen content closed.");
            // What this showing has not paid by now is dropped, and load() then replaces the held
            // ad. A reward queued after the close would find no request to pay, so the network has
            // to report the reward first.
            m.nullifyEvent(id);
            m.load(format);
        });
    };
    events.failedToOpen = [post, video, format, id](const std::string& error) {
        post([video, format, id, error](AdsManager& m) {
            m.diag((video ? "Rewarded ad failed to open full screen content with error : "
                          : "Rewarded interstitial ad failed to open full screen content with "
                            "error : ") +
                   error);
            m.nullifyEvent(id);
            m.load(format);
        });
    };
    ad->setEvents(std::move(events));
}

bool AdsManager::canShow(AdFormat format) const {
    if (format == AdFormat::RewardedInterstitial && isLowEndDevice) return false;
    // The held pointer is null before the first load, during a load and after a failed one; all of
    // these count as not ready.
    const auto& held = format == AdFormat::RewardedVideo ? rewardAdObj : rewardInstAdObj;
    return held && held->canShowAd();
}

// --- showing -------------------------------------------------------------------

void AdsManager::ShowRewardedAdsBoth(std::function<void()> callback) {
    if (withoutAds) return;
    // With a at 0 the video is tried first, and showing it sets a to 1, so the next request
    // prefers the interstitial. If that one is not ready, the video is shown again and a stays 1.
    const AdFormat first = a == 1 ? AdFormat::RewardedInterstitial : AdFormat::RewardedVideo;
    const AdFormat second = a == 1 ? AdFormat::RewardedVideo : AdFormat::RewardedInterstitial;
    for (AdFormat f : {first, second}) {
        if (!canShow(f)) continue;
        if (f == AdFormat::RewardedVideo) {
            // The callback is moved from at most once, because the loop returns right after a
            // showing.
            ShowRewardedAd(std::move(callback));
            a = 1;
        } else {
            ShowRewardedInterstitialAd(std::move(callback));
            a = 0;
        }
        return;
    }
    // Neither is ready: this request shows nothing and is never paid, not
    // even by a later reward. The attempts load again what is missing.
    for (AdFormat f : {first, second}) {
        if (f == AdFormat::RewardedVideo)
            ShowRewardedAd(nullptr);
        else
            ShowRewardedInterstitialAd(nullptr);
    }
}

bool AdsManager::ShowRewardedAd(std::function<void()> callback) {
    if (canShow(AdFormat::RewardedVideo)) {
        diag("Showing rewarded ad.");
        show(rewardAdObj, std::move(callback));
        return true;
    }
    // A load already under way is left to finish; calling again would only send a second request
    // for the same format.
    if (!loading_[slot(AdFormat::RewardedVideo)]) LoadRewardedAd();
    diag("Rewarded ad is not ready yet.");
    return false;
}

bool AdsManager::ShowRewardedInterstitialAd(std::function<void()> callback) {
    // Returns before the load below, so a request that finds nothing ready does not fetch an
    // interstitial on a low-end device.
    if (isLowEndDevice) return false;
    if (canShow(AdFormat::RewardedInterstitial)) {
        show(rewardInstAdObj, std::move(callback));
        return true;
    }
    if (!loading_[slot(AdFormat::RewardedInterstitial)]) LoadRewardedInterstitialAd();
    diag("Rewarded INST ad is not ready yet.");
    return false;
}

void AdsManager::show(const std::shared_ptr<ads::RewardedAd>& ad, std::function<void()> callback) {
    const ads::RewardedAd* id = ad.get();
    // An empty callback is not recorded, which lets RewardEarned() call each stored one without a
    // check.
    if (callback) OnAdCompleted.push_back({id, std::move(callback)});
    ad->show([post = toMain(), id] { post([id](AdsManager& m) { m.RewardEarned(id); }); });
}

void AdsManager::RewardEarned(const ads::RewardedAd* ad) {
    // Each request of this showing once; a callback may ask for the next ad.
    std::vector<std::function<void()>> pay;
    // The callbacks are moved out first and run after the erase. One that asks for the next ad
    // reaches show(), which appends to OnAdCompleted, and that must not happen while the vector is
    // being walked.
    std::erase_if(OnAdCompleted, [&](AdRequest& r) {
        if (r.ad != ad) return false;
        pay.push_back(std::move(r.callback));
        return true;
    });
    for (auto& callback : pay) callback();
}

void AdsManager::nullifyEvent(const ads::RewardedAd* ad) {
    std::erase_if(OnAdCompleted, [ad](const AdRequest& r) { return r.ad == ad; });
}

// --- analytics and the overlay -------------------------------------------------

void AdsManager::LogEvent(const std::string& name) {
    if (withoutAds) return;
    ads::Analytics* an = analytics();
    if (!an) return;
    std::string event = name;
    // "First Open" is recorded as "First_Open", while the diagnostic line keeps the name as given.
    std::replace(event.begin(), event.end(), ' ', '_');
    // A backend that cannot record an event throws; catching it here keeps a failed log from
    // interrupting the ad handling that called it.
    try {
        an->logEvent(event);
        diag("Logging an Event: " + name);
    } catch (const std::exception& e) {
        diag(std::string("Exception Generated") + e.what());
    }
}

void AdsManager::InterntIsNotAvailable() {
    // Without an overlay the check ends here, so the time scale is left alone too.
    if (!InterIsNotAvailImg) return;
    const bool reachable = engine().services().internetReachable();
    // Shown in the same step that pauses, so the game never stops unexplained.
    engine().time().timeScale = reachable ? 1.f : 0.f;
    InterIsNotAvailImg->setActive(!reachable);
}

const engine::MethodTable& AdsManager::methods() const {
    static const auto table = engine::MethodTable::of<AdsManager>({
        {"InterntIsNotAvailable", &AdsManager::InterntIsNotAvailable},
    });
    return table;
}
