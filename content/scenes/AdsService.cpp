#include "content/scenes/AdsService.h"

#include <memory>

#include "ads/AdsManager.h"
#include "ads/FileAnalytics.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdPlayer.h"
#include "content/scenes/HouseClips.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/BackKeyOwner.h"

using namespace engine;

namespace content {

namespace {
// The ad units of this game on our house network: settings.
constexpr const char* kVideoUnit = "carwash/rewarded-video";
constexpr const char* kInterstitialUnit = "carwash/rewarded-interstitial";
constexpr float kClipLength = 5;  // seconds of each house clip
// Over every screen: the curtain is at 100, the overlay above the clips.
constexpr int kClipsOrder = 200;
constexpr int kOverlayOrder = 300;
const Color kNavy = Color::rgb(43, 45, 66);

Object& screenCanvas(Engine& e, const std::string& name, Object* parent, int order) {
    Object& o = e.scene().createObject(name, parent);
    o.addComponent<RectTransform>();
    o.addComponent<Canvas>().sortingOrder = order;
    o.addComponent<CanvasScaler>();
    return o;
}

// The screen the house clips play on, kept for the whole run.
void buildClipScreen(Engine& e) {
    Object& root = screenCanvas(e, "HouseAd", nullptr, kClipsOrder);
    e.scene().keepAcrossLoads(root);
    auto& player = root.addComponent<ads::HouseAdPlayer>();
    player.clipLength = kClipLength;
    Object& screen = uiObject(e, "Screen", root, {0, 0}, {1920, 1080});
    screen.getComponent<RectTransform>()->stretch();
    addImage(screen, "ui/white", kNavy);  // behind the clip, and it takes every tap
    // While a clip shows, the back key is its own: it does nothing, so the
    // scene behind cannot go back or quit under the clip.
    screen.addComponent<BackKeyOwner>();
    for (const HouseClip& c : buildHouseClips(e, screen, kClipLength)) {
        c.object->getComponent<Button>()->onClick.addCall(player, "ClipTapped");
        player.clips.push_back({c.name, c.keywords, c.object});
    }

    // The seconds left, round a coin's worth of waiting; the close button takes its place.
    Object& badge = uiObject(e, "Countdown", screen, {800, 400}, {200, 200});
    addImage(badge, "ads/countdown_badge").raycastTarget = false;
    Object& ring = uiObject(e, "Ring", badge, {0, 0}, {200, 200});
    Image& fill = addImage(ring, "ads/countdown_ring");
    fill.raycastTarget = false;
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillOrigin = 2;  // from the top
    Text& number = shell::addText(e, "Number", badge, {0, 0}, {120, 120}, "5", 96, kNavy, false);
    Object& coin = uiObject(e, "Coin", badge, {-78, -74}, {90, 90});
    addImage(coin, "ui/coin").raycastTarget = false;
    Object& close = shell::addPictureButton(e, "btnClose", screen, {800, 400}, {180, 180},
                                            "shell/btn_close", nullptr);
    close.getComponent<Button>()->onClick.addCall(player, "Close");
    Animation::of(e).tweens().scale(
        close, 1.12f, 0.5f,
        {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong, .unscaled = true});

    auto& jingle = root.addComponent<AudioSource>();
    jingle.setClip(AudioClip::load(e, "sounds/house_clip"));
    player.screen = &screen;
    player.countdownBadge = &badge;
    player.countdown = &number;
    player.countdownRing = &fill;
    player.closeButton = &close;
    player.jingle = &jingle;
}

// Shown when the device has no network: the game waits, and the round
// arrow asks again.
Object& buildOverlay(Engine& e, Object& service, AdsManager& ads) {
    Object& overlay = screenCanvas(e, "InterIsNotAvailImg", &service, kOverlayOrder);
    Object& dim = uiObject(e, "Dim", overlay, {0, 0}, {1920, 1080});
    dim.getComponent<RectTransform>()->stretch();
    addImage(dim, "ui/white", Color::rgb(20, 24, 60, 190));  // also swallows taps
    Object& window = uiObject(e, "Window", overlay, {0, 0}, {1000, 700});
    addImage(window, "ui/panel").raycastTarget = false;
    Object& cloud = uiObject(e, "Cloud", window, {0, 120}, {380, 308});
    addImage(cloud, "ads/no_internet").raycastTarget = false;
    shell::addText(e, "Label", window, {0, -75}, {800, 80}, "No internet connection", 48, kNavy,
                   false);
    Handle<AdsManager> a(ads);
    shell::addPictureButton(e, "btnRetry", window, {0, -195}, {160, 160}, "ui/btn_restart", [a] {
        if (a) a->InterntIsNotAvailable();
    });
    overlay.setActive(false);
    return overlay;
}
}  // namespace

AdsManager& ensureAdsManager(Engine& e) {
    if (!ads::AdNetwork::of(e))
        e.addSubsystem<ads::AdNetwork>(
            std::make_unique<ads::HouseAdNetwork>(std::vector<ads::HouseAdNetwork::Unit>{
                {kVideoUnit, ads::AdFormat::RewardedVideo},
                {kInterstitialUnit, ads::AdFormat::RewardedInterstitial}}));
    if (!ads::Analytics::of(e)) {
        Services& services = e.services();
        e.addSubsystem<ads::Analytics>(std::make_unique<ads::FileAnalytics>(
            e.dataDir(), [&services] { return services.localTime(); }));
    }
    if (!e.scene().findObjectOfType<ads::HouseAdPlayer>(true)) buildClipScreen(e);
    if (AdsManager* running = e.scene().findObjectOfType<AdsManager>(true)) return *running;

    Object& service = e.scene().createObject("AdsManager");
    auto& ads = service.addComponent<AdsManager>();
    // The game is played offline: no check may stop a child with a "no internet" screen.
    ads.useInternetChecker = false;
    ads.useLowEndDeviceFlag = true;
    ads.adsType = AdsType::LiveAds;
    ads.enableLogs = true;
    ads.RewardedVideoAdID = kVideoUnit;
    ads.RewardedInsterstitialAdID = kInterstitialUnit;
    ads.InterIsNotAvailImg = &buildOverlay(e, service, ads);
    return ads;
}

}  // namespace content
