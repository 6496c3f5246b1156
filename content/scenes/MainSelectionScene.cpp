/*
 * Builds the hub screen: one row of game tiles, a home button, the coin display, two rating
 * windows and the reward calendar. The table of games drives both the tiles and the scene list,
 * and a tile's index is what links a tap to the scene it opens. The rating windows are made hidden
 * and work as a chain: the popup is handed to Main_Selection, and its big button hides it and
 * shows the rate menu. Button lambdas hold Handles and test them, so a tap on something already
 * destroyed is ignored. The input blocker is added last so that it lies over the rest of the
 * canvas.
 */
#include "content/scenes/MainSelectionScene.h"

#include "content/scenes/DailyRewardPanel.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/DailyRewards.h"
#include "shell/DynamicContentSize.h"
#include "shell/Main_Selection.h"
#include "shell/MenuManager.h"
#include "shell/Rate.h"
#include "shell/TweenScaler.h"

using namespace engine;

namespace content {

namespace {
// One row per tile: the name of the button object, its picture and the scene it leads to.
struct Game {
    const char* button;
    const char* art;
    const char* scene;  // games not built yet log that the scene is missing and stay here
};
// The row order is shared by the tiles and Main_Selection's scene list: tile 2 is "btnPairs" and
// passes 2, which picks "PairsLogo". The building loop counts to 4, so adding or removing a row
// means changing that count and the spacing too. "btnCarWash" is also looked up by name later.
const Game kGames[] = {{"btnCarWash", "shell/game_wash", "SelectCar"},
                       {"btnHillDrive", "shell/game_drive", "Main_Menu"},
                       {"btnPairs", "shell/game_pairs", "PairsLogo"},
                       {"btnBalloons", "shell/game_balloons", "Balloons"}};

// One controller for the popup's entrance: "Window" grows from 0.2, overshoots to 1.08 at 0.25 s
// and settles at 1 by 0.35 s. The path is relative to the popup's root, so only the window pops
// and the dark cover behind it keeps its size.
std::shared_ptr<AnimatorController> popController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addState("Pop", AnimationClip("pop").scale("Window", {{0, {0.2f, 0.2f, 1}},
                                                                   {0.25f, {1.08f, 1.08f, 1}},
                                                                   {0.35f, {1, 1, 1}}}));
        return ctl;
    }();
    return c;
}

// The rate menu "PopUpRate": five big stars to tap; four or five open the
// store page (behind the grown-ups' gate).
std::shared_ptr<AnimatorController> rateMenuController() {
    // No transition joins Idle and Open, so the pop has to be started by asking for "Open" by
    // name.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addState("Idle", AnimationClip("idle"));
        ctl->addState("Open",
                      AnimationClip("open").scale(
                          "AnimationHolder",
                          {{0, {0.2f, 0.2f, 1}}, {0.25f, {1.08f, 1.08f, 1}}, {0.35f, {1, 1, 1}}}));
        return ctl;
    }();
    return c;
}

// Builds the menu hidden, with the dark cover on the root and all that should pop under
// "AnimationHolder". Rate and the Animator sit together on the root.
Object& addRateMenu(Engine& e, Object& canvas) {
    Object& menu = uiObject(e, "PopUpRate", canvas, {0, 0}, {1920, 1080});
    addImage(menu, "ui/white", Color::rgb(20, 24, 60, 150));
    auto& rate = menu.addComponent<Rate>();
    menu.addComponent<Animator>().setController(rateMenuController());
    Object& holder = uiObject(e, "AnimationHolder", menu, {0, 0}, {1240, 780});
    Object& body = uiObject(e, "Body", holder, {0, 0}, {1240, 780});
    addImage(body, "ui/panel");
    Object& heart = uiObject(e, "Heart", body, {0, 255}, {200, 180});
    addImage(heart, "shell/heart").raycastTarget = false;
    auto& grow = heart.addComponent<TweenScaler>();
    grow.toTransform = TweenScaler::ToTransform::ScaleFrom;
    grow.EndPoint = {0.1f, 0.1f, 1};
    grow.EaseType = Ease::OutBack;
    grow.time = 0.5f;
    // The heart waits 0.2 s and then takes 0.5 s, so it is still growing when the panel's own pop
    // ends at 0.35 s.
    grow.delay = 0.2f;

    Object& content = uiObject(e, "ContentHolder", body, {0, 10}, {1160, 260});
    // As high as a star: the row gives every star the row's height.
    Object& stars = uiObject(e, "StarsHolder", content, {0, 0}, {1160, 190});
    auto& row = stars.addComponent<DynamicContentSize>();
    row.isVertical = false;
    row.itemSpacing = 22;
    // A row starts at its right end, so star 5 comes first and star 1 sits on the left.
    for (int i = 5; i >= 1; --i) {
        const std::string n = std::to_string(i);
        // The step of 212 is the star's 190 plus the row's spacing of 22, so the places agree with
        // the row's layout: star 5 is at 424, star 3 at 0 and star 1 at -424.
        Object& bg = uiObject(e, "StarBG" + n, stars, {(i - 3) * 212.f, 0}, {190, 190});
        addImage(bg, "shell/rate_star_off");
        auto& button = bg.addComponent<Button>();
        // The call carries the star's number, 1 to 5, and not the order of creation, which runs
        // backwards here.
        button.onClick.addCall(rate, "RateClicked", i);
        Object& star = uiObject(e, "Star" + n, bg, {0, 0}, {190, 190});
        // The lit picture lies over the dark one and is switched by its Image alone. It ignores
        // taps, so they reach the button on the dark star below it.
        auto& lit = addImage(star, "shell/rate_star_on");
        lit.raycastTarget = false;
        lit.setEnabled(false);
    }
    Handle<Rate> r(rate);
    Handle<Object> m(menu);
    // Rate is told of the refusal while the menu is still active; hiding it comes second.
    shell::addPictureButton(e, "btnClose", body, {0, -270}, {160, 160}, "ui/btn_back", [r, m] {
        if (r) r->NoThanks();
        if (m) m->setActive(false);
    });
    shell::closeOnBack(menu, canvas);
    menu.setActive(false);
    return menu;
}

// The menu is switched on first, so Rate and the star row do their work on an active object. The
// path below must follow the names used in addRateMenu, and the object it finds is expected to
// carry a DynamicContentSize.
void showRateMenu(Object& menu) {
    menu.setActive(true);
    if (auto* rate = menu.getComponent<Rate>()) rate->ShowRateMenu();
    if (Object* stars = menu.find("AnimationHolder/Body/ContentHolder/StarsHolder"))
        stars->getComponent<DynamicContentSize>()->SetSizeAndChildern();
}

// The rate popup: a heart and five stars; the big button leads to the rate menu.
Object& addRatePopup(Engine& e, Object& canvas, Object& rateMenu) {
    Object& popup = uiObject(e, "RateUs", canvas, {0, 0}, {1920, 1080});
    addImage(popup, "ui/white", Color::rgb(20, 24, 60, 150));
    Object& window = uiObject(e, "Window", popup, {0, 0}, {1000, 700});
    addImage(window, "ui/panel");
    Object& heart = uiObject(e, "Heart", window, {0, 150}, {220, 198});
    addImage(heart, "shell/heart").raycastTarget = false;
    Animation::of(e).tweens().scale(
        heart, 1.1f, 0.5f, {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});
    // These stars are only decoration, with no button and no taps. They stand 120 apart from -240
    // to 240; the ones that count are in the rate menu.
    for (int i = 0; i < 5; ++i) {
        Object& star =
            uiObject(e, "Star" + std::to_string(i + 1), window, {(i - 2) * 120.f, -20}, {100, 100});
        addImage(star, "ui/star_full").raycastTarget = false;
    }
    Handle<Object> p(popup);
    Handle<Object> menu(rateMenu);
    // The popup is hidden before the menu is shown, so the two dark covers are not stacked on each
    // other.
    shell::addPictureButton(e, "btnRate", window, {-140, -200}, {170, 170}, "shell/btn_rate",
                            [p, menu] {
                                if (p) p->setActive(false);
                                if (menu) showRateMenu(*menu);
                            });
    shell::addPictureButton(e, "btnLater", window, {140, -200}, {170, 170}, "ui/btn_back", [p] {
        if (p) p->setActive(false);
    });
    popup.addComponent<Animator>().setController(popController());
    shell::closeOnBack(popup, canvas);
    popup.setActive(false);
    return popup;
}
}  // namespace

void buildMainSelectionScene(Engine& e) {
    ensureSoundManager(e);
    ensureCurtain(e);
    shell::ensureEscapeButtonManager(e);
    addCamera(e, Color::rgb(120, 200, 240));
    shell::addOutdoorBackdrop(e, false);
    Object& world = e.scene().createObject("World");
    shell::addRisingBubbles(e, world, -70);

    Object& o = e.scene().createObject("Main_Selection");
    auto& selection = o.addComponent<Main_Selection>();
    auto& menus = o.addComponent<MenuManager>();
    for (const Game& g : kGames) selection.scene.emplace_back(g.scene);

    Object& canvas = addWorldCanvas(e, "Canvas", 0);
    auto& tweens = Animation::of(e).tweens();
    Handle<MenuManager> m(menus);
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -705, -235, 235 and 705. With tiles 430 wide that leaves gaps of 40 and
        // a row centred on the canvas.
        const Vec2 pos{-705 + 470.f * float(i), -30};
        Object& tile = addButton(e, kGames[i].button, canvas, pos, {430, 430}, kGames[i].art,
                                 &menus, "btnClicked_PlaySound");
        // A second call on the same button: the first, given to addButton, plays the click, and
        // this one passes the tile's index to pick the scene.
        tile.getComponent<Button>()->onClick.addCall(selection, "OnCheckLoadScene", i);
        // Each tile bobs a little, out of step with its neighbours.
        Object& face = *tile.find("Face");
        // Only the Face child bobs. The button's root keeps its place, so the pressable area stays
        // still and the Animator's scaling of the root does not fight the tween.
        tweens.localMoveY(face, 18, 1.2f,
                          {.ease = Ease::InOutSine,
                           .delay = 0.3f * float(i),
                           .loops = -1,
                           .loopType = LoopType::PingPong,
                           .relative = true});
    }
    canvas.find("btnCarWash")->getComponent<Animator>()->setTrigger("Glow");

    shell::addPictureButton(e, "btnHome", canvas, {-850, 430}, {150, 150}, "ui/btn_home", [m] {
        if (!m) return;
        m->btnClicked_PlaySound();
        m->LoadScene("MainScene");
    });
    // The menu has to exist before the popup, whose big button keeps a handle to it.
    Object& rateMenu = addRateMenu(e, canvas);
    selection.rateus = &addRatePopup(e, canvas, rateMenu);
    shell::addCoinDisplay(e, canvas, {720, 440});
    // A returning child is greeted by the reward calendar when a reward is due.
    addDailyRewardPanel(e).showWhenDue = true;
    addBlockAll(e, canvas);
}

}  // namespace content
