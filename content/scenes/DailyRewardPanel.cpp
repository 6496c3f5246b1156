/*
 * Builds the six-day reward calendar as a panel that slides down over the screen. The builder lays
 * out canvas, backdrop, day plates, counter and buttons, then returns the DailyRewards component
 * that the buttons call. Two animator controllers do the showing: the panel's follows the bool
 * "IsOpen", a day's follows the trigger "EnableImage". Neither is set here; the panel simply
 * starts in its raised, closed position. The clips reach their targets by object name, so "Dim",
 * "Lit" and "Tick" must match on both sides.
 */
#include "content/scenes/DailyRewardPanel.h"

#include <string>

#include "content/scenes/SceneKit.h"
#include "content/scenes/ShellSceneKit.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/DailyRewards.h"
#include "shell/EscapePopUp.h"
#include "shell/FitText.h"

using namespace engine;

namespace content {

namespace {
// Panel and dim use this height with opposite signs, so the two cancel: 1970 - 1970 = 0 keeps the
// backdrop centred on the canvas. The panel is 1080 tall, so its lower edge waits at 1970 - 540 =
// 1430.
constexpr float kAbove = 1970;  // where the panel waits, above the screen
const Vec2 kTile{220, 340};
const Color kCream = Color::rgb(255, 246, 222);
const Color kGold = Color::rgb(255, 210, 63);

// "IsOpen" brings the panel down with a little bounce and takes it up again.
// The dim backdrop moves against it, so it stays put while it fades.
std::shared_ptr<AnimatorController> panelController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addBool("IsOpen");
        // The panel and dim curves must have keys at the same times with opposite values. At 0.45
        // s of opening the panel is at -40 and the dim at 40, which adds up to 0; changing one
        // list alone would make the backdrop drift.
        auto slide = [](const char* name, std::initializer_list<Keyframe> panel,
                        std::initializer_list<Keyframe> dim, std::initializer_list<Keyframe> alpha,
                        bool dimShown) {
            return AnimationClip(name)
                .curve("", "anchoredPosition.y", AnimationCurve(panel))
                .curve("Dim", "anchoredPosition.y", AnimationCurve(dim))
                .alpha("Dim", alpha)
                .active("Dim", {{0, dimShown}});
        };
        // The dim is switched off here, not only faded to 0, so an invisible backdrop can't go on
        // catching taps.
        ctl->addState("Closed", slide("closed", {{0, kAbove}}, {{0, -kAbove}}, {{0, 0}}, false));
        ctl->addState("Opening",
                      slide("opening", {{0, kAbove}, {0.45f, -40}, {0.6f, 0}},
                            {{0, -kAbove}, {0.45f, 40}, {0.6f, 0}}, {{0, 0}, {0.6f, 0.6f}}, true));
        ctl->addState("Open", slide("open", {{0, 0}}, {{0, 0}}, {{0, 0.6f}}, true));
        ctl->addState("Closing",
                      slide("closing", {{0, 0}, {0.1f, -40}, {0.45f, kAbove}},
                            {{0, 0}, {0.1f, 40}, {0.45f, -kAbove}}, {{0, 0.6f}, {0.45f, 0}}, true));
        ctl->addTransition("Closed", "Opening", {.conditions = {Condition::isTrue("IsOpen")}});
        ctl->addTransition("Opening", "Open", {.hasExitTime = true, .exitTime = 1});
        // No exit time here, so if "IsOpen" goes false during the drop, the panel turns to closing
        // without first reaching Open. The same holds the other way for Closing.
        ctl->addTransition("Opening", "Closing", {.conditions = {Condition::isFalse("IsOpen")}});
        ctl->addTransition("Open", "Closing", {.conditions = {Condition::isFalse("IsOpen")}});
        ctl->addTransition("Closing", "Opening", {.conditions = {Condition::isTrue("IsOpen")}});
        ctl->addTransition("Closing", "Closed", {.hasExitTime = true, .exitTime = 1});
        return ctl;
    }();
    return c;
}

// "EnableImage" lights a day: the plate turns gold and a tick pops on.
std::shared_ptr<AnimatorController> dayController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->addTrigger("EnableImage");
        ctl->addState("Off", AnimationClip("off")
                                 .active("Lit", {{0, false}})
                                 .active("Tick", {{0, false}})
                                 .scale("", {{0, {1, 1, 1}}}));
        ctl->addState(
            "On", AnimationClip("on")
                      .active("Lit", {{0, true}})
                      .active("Tick", {{0, true}})
                      .scale("Tick", {{0, {0, 0, 1}}, {0.25f, {1.3f, 1.3f, 1}}, {0.4f, {1, 1, 1}}})
                      .scale("", {{0, {1, 1, 1}}, {0.2f, {1.1f, 1.1f, 1}}, {0.4f, {1, 1, 1}}}));
        // No transition leads back to "Off", so a day that has been lit stays lit in this
        // controller.
        ctl->addTransition("Off", "On", {.conditions = {Condition::trigger("EnableImage")}});
        return ctl;
    }();
    return c;
}

// Day d: a plate with d dots to count, a heap of coins that grows with the
// day (a chest on the sixth) and the amount.
void addDay(Engine& e, Object& body, int d) {
    // Centres six tiles with 22 between them: the step is 242, so day 1 lands at -605 and day 6 at
    // 605.
    const float x = (float(d) - 3.5f) * (kTile.x + 22);
    Object& day = uiObject(e, "Day" + std::to_string(d), body, {x, 75}, kTile);
    shell::addPlate(day, kCream);
    Object& lit = uiObject(e, "Lit", day, {0, 0}, kTile);
    shell::addPlate(lit, kGold);
    for (int i = 0; i < d; ++i) {
        // Dots are 30 apart and centred on the tile: for day 3 they sit at -30, 0 and 30.
        Object& dot = uiObject(e, "Dot" + std::to_string(i + 1), day,
                               {(float(i) - float(d - 1) * 0.5f) * 30, 136}, {22, 22});
        shell::addPlate(dot, Color::rgb(155, 93, 229));
    }
    Object& coins = uiObject(e, "Coins", day, {0, 10}, {200, 170});
    // Day 6 has to take this branch: the coin table below ends at day 5, and rows[d - 1] would
    // read past it.
    if (d == 6) {
        shell::addPicture(e, "Chest", coins, {0, 0}, {200, 173}, "shell/reward_chest");
    } else {
        // A little pyramid: the bottom row first.
        const int rows[5][3] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3, 2, 0}};
        // Row d - 1 of the table adds up to d coins: day 5 has 3 + 2. n runs on across the rows,
        // so the names go from Coin1 at the bottom left upwards.
        int n = 0;
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < rows[d - 1][row]; ++i) {
                // Half the row's span in steps, to centre it: three coins sit at -64, 0 and 64,
                // two at -32 and 32.
                const float across = float(rows[d - 1][row] - 1) * 0.5f;
                shell::addPicture(e, "Coin" + std::to_string(++n), coins,
                                  {(float(i) - across) * 64, -40 + float(row) * 52}, {86, 86},
                                  "ui/coin");
            }
    }
    Text& amount = shell::addText(e, "NumberText", day, {0, -122}, {200, 76}, "", 64, kGold);
    amount.outlineWidth = 6;
    amount.object().addComponent<FitText>();
    shell::addPicture(e, "Tick", day, {82, 142}, {84, 84}, "shell/tick_badge");
    day.addComponent<Animator>().setController(dayController());
}
}  // namespace

DailyRewards& addDailyRewardPanel(Engine& e) {
    Object& canvas = addWorldCanvas(e, "RewardCanvas", 50);
    Object& panel = uiObject(e, "DailyReward", canvas, {0, kAbove}, {1920, 1080});
    Object& dim = uiObject(e, "Dim", panel, {0, -kAbove}, {2400, 1400});
    addImage(dim, "ui/white", Color::rgb(20, 24, 60, 150));  // also swallows taps
    dim.setActive(false);

    Object& holder = uiObject(e, "AnimationHolder", panel, {0, -20}, {1560, 860});
    Object& body = uiObject(e, "Body", holder, {0, 0}, {1560, 860});
    addImage(body, "ui/panel");
    Object& gift = shell::addPicture(e, "Gift", body, {0, 420}, {220, 220}, "shell/gift");
    Animation::of(e).tweens().scale(
        gift, 1.1f, 0.6f, {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});
    for (int d = 1; d <= 6; ++d) addDay(e, body, d);

    // The counter: coins of this run, counting up as the reward is paid.
    Object& counter = uiObject(e, "CoinsHolder", body, {-330, -262}, {440, 150});
    shell::addPlate(counter, Color::rgb(43, 45, 66, 200));
    Object& inner = uiObject(e, "AnimationHolder", counter, {0, 0}, {440, 150});
    shell::addPicture(e, "Coin", inner, {-140, 0}, {120, 120}, "ui/coin");
    Text& text = shell::addText(e, "Text", inner, {70, 0}, {260, 130}, "0", 104, kGold);
    // The text box starts at 70 - 130 = -60 and the coin ends at -80, so the number begins just
    // right of the coin and grows away from it.
    text.alignment = TextAnchor::MiddleLeft;
    text.object().addComponent<FitText>();

    // Back closes it like its close button.
    auto& back = panel.addComponent<EscapePopUp>();
    // Methods are given by name here and for the collect button, so renaming one in DailyRewards
    // has to be followed in these strings too.
    back.closeMethod = "CloseDailyReward";
    back.followActive = false;
    auto& rewards = panel.addComponent<DailyRewards>();
    Handle<DailyRewards> r(rewards);
    Object& collect = addButton(e, "btnCollect", body, {300, -262}, {400, 200}, "shell/btn_collect",
                                &rewards, "Collect");
    Handle<Object> c(collect);
    shell::onTap(collect, [c] {
        if (c) c->setActive(false);  // paid: nothing more to press
    });
    // The pulse runs on the Face child, which addButton must have made, so the scale of the button
    // object itself stays untouched.
    Animation::of(e).tweens().scale(
        *collect.find("Face"), 1.08f, 0.5f,
        {.ease = Ease::InOutSine, .loops = -1, .loopType = LoopType::PingPong});
    shell::addPictureButton(e, "btnClose", body, {700, 360}, {150, 150}, "shell/btn_close", [r] {
        if (r) r->CloseDailyReward();
    });
    panel.addComponent<Animator>().setController(panelController());
    return rewards;
}

}  // namespace content
