/*
 * Sets up a loading screen that leads to "Splash": the shared holders, sound, curtain and ads
 * objects, then camera, backdrop, logo and loading bar. Three parts are tied together at the end:
 * Loading_Start gets the next scene's name and the bar to fill, PrivacyPanel_CB gets the loader
 * and the hidden notice panel, and the panel's buttons call back into PrivacyPanel_CB. The notice
 * component must therefore exist before addNotice runs.
 */
#include "content/scenes/IntroScene.h"

#include "content/scenes/AdsService.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Image.h"
#include "shell/AdsInitilizer.h"
#include "shell/AssignAdIds_CB.h"
#include "shell/DisableLogs.h"
#include "shell/GlobalVariables.h"
#include "shell/Loading_Start.h"
#include "shell/PrivacyPanel_CB.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace content {

namespace {
// The game's addresses: settings, kept here with the holder that serves them.
constexpr const char* kMoreGamesUrl = "https://www.example.com/carwash/more-games";
constexpr const char* kStoreUrl = "https://www.example.com/carwash/store";
constexpr const char* kPrivacyPolicyUrl = "https://www.example.com/carwash/privacy-policy";

void addHolders(Engine& e) {
    // One GlobalVariables stands for the whole set of four components, so if the scene is built
    // while one is present, even inactive, nothing is added twice.
    if (e.scene().findObjectOfType<GlobalVariables>(true)) return;
    Object& o = e.scene().createObject("GlobalVariables");
    o.addComponent<GlobalVariables>();
    o.addComponent<DisableLogs>();
    auto& links = o.addComponent<AssignAdIds_CB>();
    links.moreGames = kMoreGamesUrl;
    links.rates_us = kStoreUrl;
    links.privacypolicy = kPrivacyPolicyUrl;
    o.addComponent<AdsInitilizer>();
}

// Builds only the look and the buttons of the notice; what a press does is left to the
// PrivacyPanel_CB passed in.
Object& addNotice(Engine& e, Object& canvas, PrivacyPanel_CB& notice) {
    Object& panel = uiObject(e, "PPPanel", canvas, {0, 0}, {1920, 1080});
    addImage(panel, "ui/white", Color::rgb(20, 24, 60, 150));
    Object& window = uiObject(e, "Window", panel, {0, -40}, {1100, 760});
    addImage(window, "ui/panel");
    Object& shield = uiObject(e, "Shield", window, {-330, 70}, {260, 296});
    addImage(shield, "shell/privacy_shield").raycastTarget = false;
    // Words for the grown-up; the green tick is what a child taps.
    shell::addText(e, "Title", window, {140, 200}, {640, 90}, "Hello, grown-ups!", 60,
                   Color::rgb(255, 210, 63));
    shell::addText(e, "Body", window, {140, 40}, {640, 220},
                   "We respect your privacy. This game shows no personalised ads.", 40,
                   Color::rgb(43, 45, 66), false);
    // The button lambdas outlive this function, so they hold a Handle and test it rather than keep
    // the reference.
    Handle<PrivacyPanel_CB> n(notice);
    Object& link = shell::addPictureButton(e, "btnPrivacyPolicy", window, {-250, -230}, {400, 120},
                                           "shell/btn_link", [n] {
                                               if (n) n->VisitWebsite();
                                           });
    shell::addText(e, "Label", link, {0, 0}, {360, 100}, "Privacy Policy", 40);
    Object& ok = shell::addPictureButton(e, "btnAccept", window, {250, -230}, {300, 160},
                                         "shell/btn_accept", [n] {
                                             // The sound is optional: with no SoundManager the tap
                                             // still accepts the policy.
                                             if (SoundManager* sm = SoundManager::Instance())
                                                 sm->Play_ButtonClick();
                                             if (n) n->AcceptOurPrivacyPolicy();
                                         });
    auto& tweens = Animation::of(e).tweens();
    // Only the accept button pulses, growing to 1.08 and back without end.
    tweens.scale(ok, 1.08f, 0.6f,
                 {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});
    panel.setActive(false);  // the notice shows it when it is needed
    return panel;
}
}  // namespace

void buildIntroScene(Engine& e) {
    addHolders(e);
    ensureSoundManager(e);
    ensureCurtain(e);
    ensureAdsManager(e);
    addCamera(e, Color::rgb(120, 200, 240));
    shell::addOutdoorBackdrop(e, false);
    Object& world = e.scene().createObject("World");
    shell::addRisingBubbles(e, world, -70);

    Object& canvas = addWorldCanvas(e, "Canvas", 0);
    Object& logo = uiObject(e, "Logo", canvas, {0, 170}, {900, 450});
    addImage(logo, "ui/logo_bubbles").raycastTarget = false;
    Animation::of(e).tweens().localMoveY(
        logo, 0.2f, 1.4f,
        {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong, .relative = true});
    // addBar gives back the image that fills, and that is what the loader gets as its slider
    // below.
    Image& fill = shell::addBar(e, "LoadingBar", canvas, {0, -330}, {900, 70});

    Object& loader = e.scene().createObject("Loading");
    auto& loading = loader.addComponent<Loading_Start>();
    loading.sceneName = "Splash";
    loading.slider = &fill;
    // The component sits on an object of its own because the panel starts inactive, and something
    // outside it has to switch it on.
    Object& noticeObject = e.scene().createObject("PrivacyPanel");
    auto& notice = noticeObject.addComponent<PrivacyPanel_CB>();
    notice.loadingHandeler = &loading;
    notice.PPPanel = &addNotice(e, canvas, notice);
    addBlockAll(e, canvas);
}

}  // namespace content
