/*
 * Sets up the pairs board: it creates the card template, the clock and the two dialogs and wires
 * them to one GameManager1. The board receives pointers to the parts it works with, while buttons
 * made with addButtonTo reach UIEvents by method name and the timer reaches the board's object the
 * same way, so these strings must match the methods. The animator controllers drive the halo, the
 * dialogs and the stars through bool parameters. Creation order is drawing order on the canvas,
 * which is why the dark area and the dialogs come last.
 */
#include "content/scenes/pairs/GameScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "content/scenes/pairs/MissionsData.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/BlackArea.h"
#include "pairs/GameManager1.h"
#include "pairs/GridCell.h"
#include "pairs/Mission.h"
#include "pairs/TimeOutDialog.h"
#include "pairs/Timer.h"
#include "pairs/UIEvents.h"
#include "pairs/WinDialog.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace content::pairs {

namespace {
const Color kNavy = Color::rgb(43, 45, 66);
const Color kSun = Color::rgb(255, 210, 63);
// The board in canvas units: the grid area and the plate behind it.
const Vec2 kBoardAt{0, -50};
// The grid covers x from -700 to 700 and y from -450 to 350. Its plate is 60 larger each way and
// ends at 730 and 380, clear of the arrow buttons (from 775) and the title row (from 408).
const Vec2 kGridSize{1400, 800};

// The cover of a card: nothing while it is face down; opened, a bright flash
// that settles into a soft pulsing halo until the card is matched or turned.
std::shared_ptr<AnimatorController> coverController() {
    // Built on the first call and then shared. The clips use an empty path, so they act on the
    // object that holds the Animator, the "Blured" cover itself.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addBool("isRunning");
        ctl->addState("Idle", AnimationClip("idle").alpha("", {{0, 0}}));
        ctl->addState("Open", AnimationClip("open")
                                  .alpha("", {{0, 0}, {0.1f, 1}})
                                  .scale("", {{0, {1.25f, 1.25f, 1}}, {0.25f, {1, 1, 1}}}));
        // Open ends with alpha and scale at 1, which is where this loop starts, so the halo takes
        // over without a jump. The alpha dips to 0.55 at 0.6 s and is back at 1 at 1.2 s, so the
        // loop closes smoothly too.
        ctl->addState("Glowing",
                      AnimationClip("glowing", true).alpha("", {{0, 1}, {0.6f, 0.55f}, {1.2f, 1}}));
        ctl->addTransition("Idle", "Open", {.conditions = {Condition::isTrue("isRunning")}});
        ctl->addTransition("Open", "Glowing", {.hasExitTime = true, .exitTime = 1});
        // A card may be turned back during the flash as well as during the halo. Without the way
        // out of Open, the cover would have to finish its 0.25 s flash before it could go dark.
        for (const char* from : {"Open", "Glowing"})
            ctl->addTransition(from, "Idle", {.conditions = {Condition::isFalse("isRunning")}});
        return ctl;
    }();
    return c;
}

// A dialog pops up while "Running" holds; the win dialog then reveals its stars.
std::shared_ptr<AnimatorController> dialogController(bool fadeStars) {
    // Each call makes its own controller, as the Shown clip differs with fadeStars. The dialog
    // object itself stays active while hidden, with just its Image and "Content" switched off,
    // because its Animator has to keep running to see "Running" change.
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addBool("Running");
    const auto imageOn = [](bool on) {
        return AnimationCurve({{0, on ? 1.f : 0.f}}, Interpolation::Constant);
    };
    ctl->addState("Hidden", AnimationClip("hidden")
                                .curve("", "enabled", imageOn(false))
                                .active("Content", {{0, false}}));
    AnimationClip shown("shown");
    shown.curve("", "enabled", imageOn(true))
        .active("Content", {{0, true}})
        .scale("", {{0, {0.3f, 0.3f, 1}}, {0.25f, {1.08f, 1.08f, 1}}, {0.35f, {1, 1, 1}}});
    // The pop settles at 0.35 s, so the stars begin 0.1 s after the panel stands still. Only the
    // win dialog asks for this event.
    if (fadeStars) shown.event(0.45f, "FadeStars");
    ctl->addState("Shown", shown);
    ctl->addTransition("Hidden", "Shown", {.conditions = {Condition::isTrue("Running")}});
    ctl->addTransition("Shown", "Hidden", {.conditions = {Condition::isFalse("Running")}});
    return ctl;
}

// A star of the win dialog: away until "Running", then it pops in with a twist.
std::shared_ptr<AnimatorController> starController() {
    // One controller serves all three stars, each through its own Animator, so they can pop in one
    // after another. Hidden means scale 0 and not inactive, which keeps the Animator running.
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addBool("Running");
        ctl->addState("Hidden", AnimationClip("hidden").scale("", {{0, {0, 0, 1}}}));
        ctl->addState(
            "Shown",
            AnimationClip("shown")
                .scale("", {{0, {0.2f, 0.2f, 1}}, {0.25f, {1.3f, 1.3f, 1}}, {0.4f, {1, 1, 1}}})
                .rotation("", {{0, {0, 0, -40}}, {0.3f, {0, 0, 8}}, {0.4f, {0, 0, 0}}}));
        ctl->addTransition("Hidden", "Shown", {.conditions = {Condition::isTrue("Running")}});
        ctl->addTransition("Shown", "Hidden", {.conditions = {Condition::isFalse("Running")}});
        return ctl;
    }();
    return c;
}

// The card every cell is copied from: base, halo ("Blured") and picture ("Content").
Object& addCardTemplate(Engine& e, Object& canvas) {
    Object& card = uiObject(e, "GridCellTemplate", canvas, {0, 0}, {200, 200});
    card.setTag("GridCell");
    slicedImage(card, "pairs/card_slot", 32);  // what a cell without a pair shows
    card.addComponent<Button>();
    card.addComponent<GridCell>();
    Object& cover = uiObject(e, "Blured", card, {0, 0}, {0, 0});
    // The negative margin lets the halo reach 18 units beyond the card on each side, 236 by 236
    // around a card of 200. It is created before the picture and so lies beneath it.
    cover.getComponent<RectTransform>()->stretch(-18);
    slicedImage(cover, "pairs/card_glow", 48).raycastTarget = false;
    cover.addComponent<Animator>().setController(coverController());
    Object& content = uiObject(e, "Content", card, {0, 0}, {0, 0});
    content.getComponent<RectTransform>()->stretch(16);
    auto& picture = content.addComponent<Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // The template itself is neither seen nor tapped. It hangs on the canvas and not in the grid,
    // so it takes up no cell.
    card.setActive(false);
    return card;
}

// Makes the frame both dialogs share, already hidden: the Image is off and "Content" inactive, as
// in the Hidden state, so nothing flashes up before the Animator's first step. The dialog clips
// use "Content" as a path, so the name has to stay the same in both places.
Object& addDialog(Engine& e, const std::string& name, Object& canvas, bool fadeStars) {
    Object& dialog = uiObject(e, name, canvas, {0, 0}, {1000, 700});
    addImage(dialog, "ui/panel").setEnabled(false);
    dialog.addComponent<Animator>().setController(dialogController(fadeStars));
    uiObject(e, "Content", dialog, {0, 0}, {1000, 700}).setActive(false);
    return dialog;
}

// Fills the frame from addDialog and hands the dialog to the board. The arrays names and fields
// run in parallel from left to right, so for i = 0, 1, 2 the stars stand at x = -270, 0, 270 and
// land in the first, second and third field.
void addWinDialog(Engine& e, Object& canvas, UIEvents& events, GameManager1& board) {
    Object& o = addDialog(e, "WinDialog", canvas, true);
    Object& content = *o.find("Content");
    auto& dialog = o.addComponent<WinDialog>();
    dialog.starSoundEffect = AudioClip::load(e, "sounds/star");
    const char* names[] = {"FirstStarFading", "SecondStarFading", "ThirdStarFading"};
    Handle<Animator>* fields[] = {&dialog.firstStarFading, &dialog.secondStarFading,
                                  &dialog.thirdStarFading};
    for (int i = 0; i < 3; ++i) {
        // The middle star sits higher and bigger, as on a podium.
        const Vec2 at{float(i - 1) * 270, i == 1 ? 120.f : 70.f};
        const Vec2 size = i == 1 ? Vec2{250, 250} : Vec2{210, 210};
        Object& slot = uiObject(e, "StarSlot" + std::to_string(i + 1), content, at, size);
        addImage(slot, "pairs/star_slot").raycastTarget = false;
        Object& star = uiObject(e, names[i], content, at, size);
        addImage(star, "pairs/star_big").raycastTarget = false;
        *fields[i] = &star.addComponent<Animator>();
        (*fields[i])->setController(starController());
    }
    // The click handler runs long after this function has returned, so it captures handles by
    // value and tests them before use.
    Handle<WinDialog> d(dialog);
    Handle<GameManager1> b(board);
    // Play the level again: the dialog goes and the cards turn face down.
    shell::addPictureButton(e, "WinDialogRefreshButton", content, {-90, -200}, {170, 170},
                            "ui/btn_restart", [d, b] {
                                BlackArea::Hide();
                                if (d) d->Hide();
                                if (b) b->RefreshGrid();
                            });
    addButtonTo(e, "WinDialogNextButton", content, {200, -200}, {300, 208}, "ui/btn_next", events,
                "WinDialogNextButtonEvent");
    // Back to the level table, to see the new stars there.
    addButtonTo(e, "WinDialogMenuButton", content, {-300, -200}, {170, 170}, "pairs/btn_levels",
                events, "GameMenuButtonEvent");
    board.winDialog = &dialog;
}

// One click on retry does two things: the lambda hides the dark area and the dialog, and the call
// added to onClick passes the refresh on through UIEvents. The win dialog's restart button calls
// RefreshGrid on the board directly instead.
void addTimeOutDialog(Engine& e, Object& canvas, UIEvents& events, GameManager1& board) {
    Object& o = addDialog(e, "TimeOutDialog", canvas, false);
    Object& content = *o.find("Content");
    auto& dialog = o.addComponent<TimeOutDialog>();
    Object& clock = uiObject(e, "Clock", content, {0, 90}, {300, 300});
    addImage(clock, "pairs/clock").raycastTarget = false;
    Handle<TimeOutDialog> d(dialog);
    Object& retry = shell::addPictureButton(e, "RetryButton", content, {-150, -200}, {190, 190},
                                            "ui/btn_restart", [d] {
                                                BlackArea::Hide();
                                                if (d) d->Hide();
                                            });
    retry.getComponent<Button>()->onClick.addCall(events, "GameRefreshButtonEvent");
    addButtonTo(e, "TimeOutMenuButton", content, {150, -200}, {190, 190}, "pairs/btn_levels",
                events, "GameMenuButtonEvent");
    board.timeOutDialog = &dialog;
}

// The clock at the top right: a picture and "Time : 42" beside it.
Timer& addClock(Engine& e, Object& canvas, Object& board) {
    Object& plate = uiObject(e, "ClockPlate", canvas, {700, 468}, {440, 120});
    shell::addPlate(plate, Color::rgb(255, 255, 255, 220));
    Object& icon = uiObject(e, "ClockIcon", plate, {-160, 4}, {120, 120});
    addImage(icon, "pairs/clock").raycastTarget = false;
    Text& text =
        shell::addText(e, "Time", plate, {50, 0}, {320, 110}, "Time : 0", 58, kNavy, false);
    // The timer sits on the text's own object and calls "OnTimeOut" on the board's object by name,
    // so renaming that method means changing the string here as well.
    auto& timer = text.object().addComponent<Timer>();
    timer.timeOutTarget = &board;
    timer.timeOutCallBack = "OnTimeOut";
    return timer;
}
}  // namespace

void buildGameScene(Engine& e) {
    // The board sets where the back key leads.
    const Screen screen = addScreen(e, "Levels");
    UIEvents& events = screen.events;
    Object& canvas = screen.canvas;

    // Opened straight away, with no mission chosen before: the missions come along.
    if (!Mission::selectedMission) addMissions(e, e.scene().createObject("Missions"));

    Object& boardObject = e.scene().createObject("GameScene");
    auto& board = boardObject.addComponent<GameManager1>();
    board.correctSFX = AudioClip::load(e, "sounds/pair_match");
    board.worngSFX = AudioClip::load(e, "sounds/pair_wrong");
    board.completedSFX = AudioClip::load(e, "sounds/level_complete");
    board.levelLockedSFX = AudioClip::load(e, "sounds/level_locked");
    board.cardTurnSFX = AudioClip::load(e, "sounds/card_turn");

    Object& titles = uiObject(e, "TitlePlate", canvas, {-330, 468}, {900, 120});
    shell::addPlate(titles, Color::rgb(155, 93, 229, 230));
    board.missionText =
        &shell::addText(e, "MissionTitle", titles, {-150, 0}, {560, 110}, "", 60, kSun);
    board.levelText =
        &shell::addText(e, "Level", titles, {300, 0}, {280, 110}, "", 60, Color::white());
    addButtonTo(e, "MenuButton", canvas, {-860, 468}, {130, 130}, "pairs/btn_levels", events,
                "GameMenuButtonEvent");
    addClock(e, canvas, boardObject);

    Object& plate = uiObject(e, "BoardPlate", canvas, kBoardAt, kGridSize + Vec2{60, 60});
    shell::addPlate(plate, Color::rgb(255, 255, 255, 150));
    Object& grid = uiObject(e, "Grid", canvas, kBoardAt, kGridSize);
    board.gridArea = grid.getComponent<RectTransform>();
    board.gridCellTemplate = &addCardTemplate(e, canvas);

    board.backButtonImage = addButtonTo(e, "BackButton", canvas, {-850, kBoardAt.y}, {150, 150},
                                        "ui/btn_arrow_left", events, "GameBackButtonEvent")
                                .getComponent<Image>();
    board.nextButtonImage = addButtonTo(e, "NextButton", canvas, {850, kBoardAt.y}, {150, 150},
                                        "ui/btn_arrow_right", events, "GameNextButtonEvent")
                                .getComponent<Image>();
    addButtonTo(e, "RefreshButton", canvas, {850, kBoardAt.y - 330}, {150, 150}, "ui/btn_restart",
                events, "GameRefreshButtonEvent");

    // Created after the board and before the dialogs, so it darkens the cards and buttons but
    // leaves a dialog bright on top.
    addBlackArea(e, canvas).addComponent<BlackArea>();
    addWinDialog(e, canvas, events, board);
    addTimeOutDialog(e, canvas, events, board);
}

}  // namespace content::pairs
