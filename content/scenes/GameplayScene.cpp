/*
 * Puts together the wash bay scene: sound, curtain and camera, the Gameplay controller, two rows
 * of tool buttons, then the bay, tools and tutorial made by the wash builders. The two tables
 * decide which tools stand in which row, and buttonRow turns a table into buttons that call
 * Gameplay methods by name. A WashSceneParts value carries the shared objects, car index and
 * buttons to the bay and tool builders, so it must be filled before they run. Gameplay gets its
 * own pointers last, once the objects exist.
 */
#include "content/scenes/GameplayScene.h"

#include "content/scenes/SceneKit.h"
#include "content/scenes/wash/TutorialContent.h"
#include "content/scenes/wash/WashScene.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/WashActions.h"
#include "wash/ButtonRow.h"
#include "wash/ButtonSelectTool.h"
#include "wash/Gameplay.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

using namespace engine;

namespace content {

namespace {

// One entry of a button row. handler is the name of a Gameplay method, and icon is a picture under
// "ui/icons/".
struct ToolButton {
    WashAction action;  // the button's name comes with it
    const char* icon;
    const char* handler;
};
// The order here is the order from left to right. Handler names don't all follow the action:
// RotatingBrush calls "ClearBubbles", so take them from Gameplay rather than deriving them. A tool
// must also stand in the row that matches its bay in washActions::kTable, because
// buildGameplayScene looks for its button only in that row.
const ToolButton kFirstRow[] = {{WashAction::CleanLeaves, "leaf_blower", "CleanLeaves"},
                                {WashAction::CutBranches, "shears", "CutBranches"},
                                {WashAction::CleanDirt, "water_hose", "CleanDirt"},
                                {WashAction::CleanStains, "water_gun", "CleanStains"},
                                {WashAction::WheelBrush, "wheel_brush", "WheelBrush"},
                                {WashAction::Bubbles, "sponge", "Bubbles"},
                                {WashAction::RotatingBrush, "rotating_brush", "ClearBubbles"}};
const ToolButton kSecondRow[] = {{WashAction::WaxCar, "wax_cloth", "WaxCar"},
                                 {WashAction::PolishCar, "polisher", "PolishCar"},
                                 {WashAction::InflateTires, "tire_pump", "InflateTyres"},
                                 {WashAction::Fuel, "gas_pump", "Fuel"}};

std::shared_ptr<AnimatorController> starController() {
    static std::shared_ptr<AnimatorController> c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        // A bool rather than a trigger, so a star can be taken away again as well as won. Winning
        // pops it: from 0.4 up to 1.4 at 0.2 s, then 1 at 0.35 s.
        ctl->addBool("starAchieved");
        ctl->addState(
            "Empty",
            AnimationClip("empty").active("Full", {{0, false}}).scale("", {{0, {1, 1, 1}}}));
        ctl->addState(
            "Achieved",
            AnimationClip("achieved")
                .active("Full", {{0, true}})
                .scale("", {{0, {0.4f, 0.4f, 1}}, {0.2f, {1.4f, 1.4f, 1}}, {0.35f, {1, 1, 1}}}));
        ctl->addTransition("Empty", "Achieved",
                           {.conditions = {Condition::isTrue("starAchieved")}});
        ctl->addTransition("Achieved", "Empty",
                           {.conditions = {Condition::isFalse("starAchieved")}});
        return ctl;
    }();
    return c;
}

Object& toolButton(Engine& e, Object& row, const ToolButton& b, Vec2 pos, Gameplay& gameplay) {
    Object& button = addButton(e, washActions::row(b.action).button, row, pos, {190, 190},
                               "ui/btn_tool_bg", &gameplay, b.handler);
    Object& icon = uiObject(e, "Icon", *button.find("Face"), {0, 0}, {150, 150});
    // Icon, star plate and stars take no raycasts, so a tap on them counts for the button beneath.
    addImage(icon, std::string("ui/icons/") + b.icon).raycastTarget = false;
    button.addComponent<ButtonSelectTool>();
    Object& holder = uiObject(e, "HolderStars", button, {0, -118}, {214, 50});
    // A dark plate keeps the stars readable over any floor.
    addImage(holder, "ui/round_rect", Color::rgb(43, 45, 66, 170)).raycastTarget = false;
    for (int i = 1; i <= 5; ++i) {
        // Star 1 sits at (1 - 3) * 40 = -80 and star 5 at 80, 200 wide in all on a plate of 214.
        Object& star =
            uiObject(e, "Star" + std::to_string(i), holder, {(i - 3) * 40.f, 0}, {40, 40});
        addImage(star, "ui/star_empty").raycastTarget = false;
        Object& full = uiObject(e, "Full", star, {0, 0}, {40, 40});
        addImage(full, "ui/star_full").raycastTarget = false;
        full.setActive(false);
        star.addComponent<Animator>().setController(starController());
    }
    return button;
}

Object& buttonRow(Engine& e, Object& canvas, const char* name, std::span<const ToolButton> buttons,
                  Gameplay& gameplay) {
    Object& row = uiObject(e, name, canvas, {0, -380}, {1800, 260});
    const float step = 235;
    // Centres the row on 0: seven buttons begin at -235 * 6 / 2 = -705, four at -352.5.
    const float first = -step * (float(buttons.size()) - 1) / 2;
    for (size_t i = 0; i < buttons.size(); ++i)
        toolButton(e, row, buttons[i], {first + step * float(i), 0}, gameplay);
    row.addComponent<ButtonRow>().spacing = step;
    return row;
}

// Sets up a single burst: the steady rate is 0, so the 40 particles at time 0 are the whole
// effect. Neither looping nor playing on awake, it stays still until something plays it.
void starBurst(ParticleSystem& ps, Engine& e) {
    ps.main.duration = 1;
    ps.main.looping = false;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = {0.6f, 1.1f};
    ps.main.startSpeed = {3, 7};
    ps.main.startSize = {0.3f, 0.7f};
    ps.main.startRotation = {0, 360};
    ps.main.startColor = {Color::rgb(255, 214, 64), Color::rgb(255, 255, 180)};
    ps.main.gravityModifier = 0.6f;
    ps.main.simulationSpace = SimulationSpace::World;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = 40}};
    ps.shape.type = ParticleShape::Circle;
    ps.shape.radius = 0.3f;
    ps.rendering.sprite = sprite(e, "fx/star_particle");
    ps.sortingLayerName = "UI";
    ps.sortingOrder = 60;
}

}  // namespace

void buildGameplayScene(Engine& e) {
    ensureSoundManager(e);
    sceneMusic(e, "gameplay_music");
    ensureCurtain(e);
    addCamera(e, Color::rgb(120, 200, 240));

    // The controller comes first: the vehicle stager calls it when it is created.
    Object& gameplayObject = e.scene().createObject("Gameplay");
    auto& gameplay = gameplayObject.addComponent<Gameplay>();
    Object& canvas = addWorldCanvas(e, "Canvas", 0);
    Object& tools = e.scene().createObject("Tools");
    Object& tools2 = e.scene().createObject("Tools2");
    // The car index is one less than ActiveItemNo: item 1 gives 0.
    wash::WashSceneParts parts{e, gameplay, canvas, tools, tools2, SelectCar::ActiveItemNo - 1};

    Object& row1 = buttonRow(e, canvas, "ToolsButtonsHolder1", kFirstRow, gameplay);
    Object& row2 = buttonRow(e, canvas, "ToolsButtonsHolder2", kSecondRow, gameplay);
    // Stores the buttons in the order of kTable, not of the rows, so parts.buttons can be indexed
    // like the table.
    for (int i = 0; i < washActions::kCount; ++i) {
        const WashActionRow& action = washActions::kTable[size_t(i)];
        parts.buttons[size_t(i)] = (action.bay == 1 ? row1 : row2).find(action.button);
    }
    Object& next = addButton(e, "btnNext", canvas, {790, -130}, {250, 170}, "ui/btn_next",
                             &gameplay, "btnNextClicked");
    addButton(e, "btnHome", canvas, {-860, 460}, {130, 130}, "ui/btn_home", &gameplay,
              "btnHomeClicked");
    addButton(e, "btnRestart", canvas, {-710, 460}, {130, 130}, "ui/btn_restart", &gameplay,
              "RESET_ALL");

    wash::buildBay(parts);
    wash::buildToolsI(parts);
    wash::buildToolsII(parts);

    Object& burst = e.scene().createObject("psDisableTool");
    starBurst(burst.addComponent<ParticleSystem>(), e);

    wash::buildTutorial(e);

    addBlockAll(e, canvas);

    // These are set only after the bay has been built, so Gameplay code that runs during the
    // building can't count on them yet.
    gameplay.psDisableTool = burst.getComponent<ParticleSystem>();
    gameplay.ButtonNext = &next;
    gameplay.ToolsButtonsHolder1 = &row1;
    gameplay.ToolsButtonsHolder2 = &row2;
}

}  // namespace content
