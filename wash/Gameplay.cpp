/*
 * Runs the wash: it brings out the chosen tool, counts stars per action and moves the car on. A
 * button calls a method such as CleanDirt, which puts the other tools away, shows its own and sets
 * the help state. Star reports arrive in AddStar and pass through CountStar, which updates the
 * button, the completed list and lastCompletedToolAction and may show ButtonNext. btnNextClicked
 * then starts NextGarage, which swaps the button rows or goes on to DriveCar. Most delays are
 * sequences, so handles are tested again after a wait.
 */
#include "wash/Gameplay.h"

#include <cassert>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/SoundManager.h"
#include "tools/Sponge.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"
#include "wash/LevelTransition.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

using engine::Handle;
using engine::Object;
using engine::Sequence;
using washActions::code;
using washActions::number;

namespace {
// A plain substring search, so it is right as long as no code is part of another one.
bool contains(const std::string& list, const std::string& code) {
    return list.find(code) != std::string::npos;
}

// Clears the help state and restores the normal waiting time, which also ends the long delay set
// by btnNextClicked.
void resetHelp() {
    Tutorial::tutorialState = "";
    Tutorial::bPause = true;
    Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
}
}  // namespace

// --- creation and start ------------------------------------------------------

void Gameplay::awake() {
    if (btnGasPedal) btnGasPedal->setActive(false);
    engine().time().timeScale = 1;
    // ButtonSelectTool reaches the controller through Instance.
    Instance = this;
    current = this;

    if (ButtonNext) ButtonNext->setActive(false);
    if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(true);
    if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(false);

    if (psDisableTool) {
        psDisableTool->sortingLayerName = "UI";
        psDisableTool->stop();
    }

    if (Object* block = scene().find("BlockAll"))
        BlockAll = block->getComponent<engine::CanvasGroup>();
    // Pointer input is blocked at once and released by the sequence two seconds later.
    if (BlockAll) BlockAll->blocksRaycasts = true;
    startSequence(SetBlockAll(2, false), "SetBlockAll");

    startSequence("EnableTools1");

    if (SpeedMeter) SpeedMeter->setActive(false);
}

void Gameplay::start() {
    if (Object* t = scene().find("Tutorial")) tutorial = t->getComponent<Tutorial>();

    starsCleanLeaves = starsCleanBranches = starsCleanDirt = starsCleanStains = 0;
    starsCleanWheelBrush = starsBubbles = starsRotatingBrush = starsWaxCar = 0;
    starsPolishCar = starsInflateTires = starsFuel = 0;

    engine::Engine& e = engine();
    bubblesHolder = e.scene().find("CAR/Bubbles");
    RotatingBrush = e.scene().find("RotatingBrush2");
    // child(0) is asked for only when there is a child; otherwise animRotatingBrush stays empty.
    if (RotatingBrush && RotatingBrush->childCount() > 0)
        animRotatingBrush = RotatingBrush->child(0)->getComponent<engine::Animator>();
    GasPump = e.scene().find("GasPump");
    FuelTank = e.scene().find("FuelTank");
    TirePump = e.scene().find("Tools/TirePump");
    cleningCloth = e.scene().find("Tools/CleaningCloth");
    sponge = e.scene().find("Tools/Sponge");
    wheelBrush = e.scene().find("Tools/WheelBrush");
    leafBlower = e.scene().find("Tools/LeafBlower");
    shears = e.scene().find("Tools/Shears");
    polisher = e.scene().find("Tools/Polisher");
    if (Object* gun = e.scene().find("Tools2/Compressor/WaterGun"))
        waterGun = gun->getComponent<WaterGun>();
    if (Object* hose = e.scene().find("Tools2/WaterHose/Nozzle"))
        waterHose = hose->getComponent<WaterHose>();

    for (Object* tool : {GasPump.get(), TirePump.get(), cleningCloth.get(), sponge.get(),
                         wheelBrush.get(), leafBlower.get(), polisher.get()})
        if (tool) tool->transform().setLocalScale({1, 1, 1});
    if (shears) shears->transform().setLocalScale({-1, 1, 1});  // shown mirrored

    // Comes last because it works through the handles found above; earlier it would have nothing
    // to hide.
    DisableAllTools();
}

// --- timed sequences ---------------------------------------------------------

Sequence Gameplay::EnableTools1() {
    co_await engine::Wait(0.1);
    if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(false);
    co_await engine::Wait(3.7);
    if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(true);
    if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(false);
    HighlightNextToolButton();
}

// The value is applied after the wait, so callers that want the block at once set blocksRaycasts
// themselves and use this for the release.
Sequence Gameplay::SetBlockAll(float time, bool blockRays) {
    if (!BlockAll)
        if (Object* block = scene().find("BlockAll"))
            BlockAll = block->getComponent<engine::CanvasGroup>();
    co_await engine::Wait(time);
    if (BlockAll) BlockAll->blocksRaycasts = blockRays;
}

// Takes a handle and tests it after the wait, because the button may be gone a second later.
Sequence Gameplay::ActivateGlowAnim(Handle<engine::Animator> anim) {
    co_await engine::Wait(1);
    if (anim) anim->setTrigger("Glow");
}

Sequence Gameplay::NextGarage() {
    PlayClick();
    co_await engine::NextFrame();
    // lastCompletedToolAction decides between the two ways on, so it has to be up to date before
    // Next can be pressed; CountStar and TestBayActions see to that.
    if (lastCompletedToolAction < number(WashAction::WaxCar)) {  // still in the first bay
        MoveVehicle::bMoveDown = true;
        // The button rows change over after this wait: a MoveDownTime of 1.5 s, for example, would
        // make it 5 s.
        co_await engine::Wait(2 * MoveVehicle::MoveDownTime + 2);
        if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(false);
        if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(true);
        nextTool = number(WashAction::WaxCar);
        startSequence("NextToolsButtons");
    } else {
        startSequence("DriveCar");
    }
}

// HighlightNextToolButton replaces the nextTool set here with the first action that is neither
// completed nor removed. resetHelp comes after it and ends the help delay of 100000 that
// btnNextClicked left.
Sequence Gameplay::NextToolsButtons() {
    co_await engine::Wait(0.5);
    nextTool = number(WashAction::RotatingBrush);
    HighlightNextToolButton();
    resetHelp();
}

// TotalStars grows on each run, so this must run once per wash or the stars are counted twice;
// CollectedStars is simply replaced.
Sequence Gameplay::DriveCar() {
    int sum = starsCleanLeaves + starsCleanBranches + starsCleanDirt + starsCleanStains +
              starsCleanWheelBrush + starsBubbles + starsRotatingBrush + starsWaxCar +
              starsPolishCar + starsInflateTires + starsFuel;
    SelectCar::CollectedStars = sum;
    SelectCar::TotalStars += sum;
    if (TestDriveBG) TestDriveBG->setActive(true);
    co_await engine::Wait(0.5);
}

// --- hiding and choosing tools -------------------------------------------------

void Gameplay::DisableAllTools() {
    resetHelp();
    cancelInvoke("TestBubbles");

    if (FuelTank) FuelTank->setActive(false);
    if (GasPump) GasPump->sendMessage("DisableGasPump", {}, Object::Receiver::NotRequired);
    if (TirePump) TirePump->sendMessage("DisableTirePump", {}, Object::Receiver::NotRequired);

    if (cleningCloth) cleningCloth->setActive(false);
    if (sponge) sponge->setActive(false);
    startSequence("HideRotatingBrush");

    for (Object* tool : {wheelBrush.get(), leafBlower.get(), shears.get(), polisher.get()})
        if (tool) tool->setActive(false);

    if (waterGun) waterGun->Deactivate();
    if (waterHose) waterHose->Deactivate();

    // Stops the tools' sounds too, since a tool hidden in the middle of a drag may not get the
    // event that would stop its own.
    for (const char* slot : {"WaterHose", "WheelBrush", "Compressor", "Air", "Sponge", "Fuel",
                             "TirePump", "Shears", "RotatingBrush"})
        StopSlot(slot);
}

bool Gameplay::ToolShown(Object* tool) const {
    return tool && tool->activeInHierarchy();
}

// The hose and the gun are asked through IsShown, because being active proves nothing for them:
// the hose's parent stays active for 5.1 s after the sprites go off. Returns null when no tool is
// out.
engine::Object* Gameplay::ChosenTool() const {
    if (waterHose && waterHose->IsShown()) return &waterHose->object();
    if (waterGun && waterGun->IsShown()) return &waterGun->object();
    for (Object* tool : {sponge.get(), wheelBrush.get(), leafBlower.get(), shears.get(),
                         polisher.get(), cleningCloth.get(), TirePump.get(), GasPump.get()})
        if (ToolShown(tool)) return tool;
    return nullptr;
}

// Has to run after DisableAllTools, whose resetHelp would wipe the state set here. Clearing bPause
// lets the help for this tool begin.
void Gameplay::FinishChoosing(WashAction action) {
    Tutorial::tutorialState = washActions::row(action).tutorialState;
    Tutorial::bPause = false;
    if (tutorial) tutorial->HidePointer();
    PlayClick();
}

// The pumps come in standing on the floor beside the car, not on its body
// (the gas pump as far right as it may go); the other tools come in over the
// car's middle.
constexpr engine::Vec3 kTirePumpShownAt{6.3f, -1.2f, 0};
constexpr engine::Vec3 kGasPumpShownAt{4.5f, -1.3f, 0};

// A tool that is already shown stays where it is, so a second tap does not carry it back to its
// starting place. The position is set before the tool is activated, so it does not appear for a
// moment at its old spot.
void Gameplay::ChooseTool(Object* tool, WashAction action) {
    if (!tool || ToolShown(tool)) return;
    DisableAllTools();
    tool->transform().setPosition(tool == TirePump.get() ? kTirePumpShownAt : engine::Vec3{});
    tool->setActive(true);
    FinishChoosing(action);
}

void Gameplay::CleanLeaves() {
    ChooseTool(leafBlower.get(), WashAction::CleanLeaves);
}
void Gameplay::CutBranches() {
    ChooseTool(shears.get(), WashAction::CutBranches);
}
void Gameplay::WheelBrush() {
    ChooseTool(wheelBrush.get(), WashAction::WheelBrush);
}
void Gameplay::WaxCar() {
    ChooseTool(cleningCloth.get(), WashAction::WaxCar);
}
void Gameplay::PolishCar() {
    ChooseTool(polisher.get(), WashAction::PolishCar);
}
void Gameplay::InflateTyres() {
    ChooseTool(TirePump.get(), WashAction::InflateTires);
}

// DisableAllTools can start the hose's delayed put-away, and Activate stops that sequence again.
// In the reverse order the hose would be hidden straight after it was shown.
void Gameplay::CleanDirt() {
    if (!waterHose || waterHose->IsShown()) return;
    DisableAllTools();
    waterHose->Activate();
    FinishChoosing(WashAction::CleanDirt);
}

// Follows the same order as CleanDirt: put everything away, then activate, then set the help
// state.
void Gameplay::CleanStains() {
    if (!waterGun || waterGun->IsShown()) return;
    DisableAllTools();
    waterGun->Activate();
    FinishChoosing(WashAction::CleanStains);
}

void Gameplay::Fuel() {
    if (!GasPump || ToolShown(GasPump.get())) return;
    DisableAllTools();
    if (auto* rect = GasPump->getComponent<engine::RectTransform>())
        rect->setAnchoredPosition({0, 0});
    GasPump->transform().setPosition(kGasPumpShownAt);
    GasPump->setActive(true);
    // DisableAllTools has just switched the tank off, so it is switched on again together with the
    // pump.
    if (FuelTank) FuelTank->setActive(true);
    FinishChoosing(WashAction::Fuel);
}

// --- buttons -------------------------------------------------------------------

void Gameplay::btnNextClicked() {
    PlayClick();
    DisableAllTools();
    if (ButtonNext) ButtonNext->setActive(false);
    if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(false);
    if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(false);
    if (tutorial) tutorial->HidePointer();
    // Must come after DisableAllTools, whose resetHelp would put the normal waiting time back.
    Tutorial::timeWaitToShowHelp = 100000;  // no help until the next reset

    startSequence("NextGarage");

    // The block goes up at once and comes down after 3 s, which keeps taps out while the change of
    // bay begins.
    if (BlockAll) BlockAll->blocksRaycasts = true;
    startSequence(SetBlockAll(3, false), "SetBlockAll");
}

void Gameplay::btnHomeClicked() {
    if (auto* sm = SoundManager::Instance()) sm->Stop_CarDrive();
    // The time scale and the two MoveVehicle flags are not tied to this object, so they are put
    // back before the scene is left.
    engine().time().timeScale = 1;
    MoveVehicle::bMoveDown = false;
    MoveVehicle::bTestDrive = false;
    DisableAllTools();
    PlayClick();
    // Placed after DisableAllTools, so the HideRotatingBrush sequence started there is stopped as
    // well. The SetBlockAll below is started later and is not affected.
    stopAllSequences();
    scenes().loadScene("SelectCar");
    if (BlockAll) BlockAll->blocksRaycasts = true;
    startSequence(SetBlockAll(1, false), "SetBlockAll");
}

void Gameplay::OnCheckBackHome() {
    scenes().loadScene("SelectCar");
}

// Stops this controller's sequences first, so none of them acts while the curtain closes; without
// a curtain nothing else happens.
void Gameplay::RESET_ALL() {
    stopAllSequences();
    if (LevelTransition* curtain = LevelTransition::Instance(engine()))
        curtain->HideScene("Gameplay");
}

// --- stars -----------------------------------------------------------------------

void Gameplay::CountStar(WashAction action, int& stars) {
    const WashActionRow& row = washActions::row(action);
    const int n = number(action);
    // Read before the increment, so the step from 4 to 5 is caught once and a sixth star does not
    // hide the tools again.
    bool fifth = stars == 4;
    stars += 1;
    if (fifth && action != WashAction::RotatingBrush) Tool5Stars();

    // By name, as the scene wires its buttons: the button asks this controller
    // for its tool, so the controller does not reach back into the button.
    if (Object* button = scene().find(row.button))
        button->sendMessage("AddStar", stars, Object::Receiver::NotRequired);

    if (lastCompletedToolAction < n || (lastCompletedToolAction == n && stars <= 5)) {
        // The code is added once, however many stars follow, so RemoveCompleted needs to erase
        // just one entry.
        if (!contains(AllCompletedToolActions, row.code))
            AllCompletedToolActions += std::string(row.code) + ",";
        if (lastCompletedToolAction == n - 1) {
            lastCompletedToolAction = n;
            // Reaching the bubbles or the tank re-checks the bay at once, which
            // moves the pointer over the done actions that follow.
            if (action == WashAction::Bubbles) TestFirstActions();
            if (action == WashAction::Fuel) TestSecondActions();
        }
    }

    if (row.bay == 1) {
        // The test also updates lastCompletedToolAction, so it is more than a condition for
        // showing the button.
        if (TestFirstActions() && ButtonNext) ButtonNext->setActive(true);
    } else if (action != WashAction::WaxCar) {
        if (TestSecondActions() && ButtonNext) ButtonNext->setActive(true);
    }

    // Runs after the list and the number are updated, so the finished action is not chosen again.
    if (stars == 5) HighlightNextToolButton();

    if (action == WashAction::WaxCar && starsPolishCar > 0) {
        starsPolishCar = 0;  // fresh wax must be polished again
        // The polish entry stays in AllCompletedToolActions; it is the count and the button's
        // stars that start again.
        ResetButtonStars(washActions::row(WashAction::PolishCar).button);
    }
}

void Gameplay::AddStarLeaves() {
    CountStar(WashAction::CleanLeaves, starsCleanLeaves);
}
void Gameplay::AddStarBranch() {
    CountStar(WashAction::CutBranches, starsCleanBranches);
}
void Gameplay::AddStarDirt() {
    CountStar(WashAction::CleanDirt, starsCleanDirt);
}
void Gameplay::AddStarStains() {
    CountStar(WashAction::CleanStains, starsCleanStains);
}
void Gameplay::AddStarBubbles() {
    CountStar(WashAction::Bubbles, starsBubbles);
}
void Gameplay::AddStarRotatingBrush() {
    CountStar(WashAction::RotatingBrush, starsRotatingBrush);
}
void Gameplay::AddStarWaxCar() {
    CountStar(WashAction::WaxCar, starsWaxCar);
}
void Gameplay::AddStarPolishCar() {
    CountStar(WashAction::PolishCar, starsPolishCar);
}
void Gameplay::AddStarFuel() {
    CountStar(WashAction::Fuel, starsFuel);
}

// Picks the counter that belongs to the action. Wheel tools must use the overload with wheel and
// step; with assertions compiled out, a report of theirs that comes through here is dropped.
void Gameplay::AddStar(WashAction action) {
    switch (action) {
        case WashAction::CleanLeaves:
            return AddStarLeaves();
        case WashAction::CutBranches:
            return AddStarBranch();
        case WashAction::CleanDirt:
            return AddStarDirt();
        case WashAction::CleanStains:
            return AddStarStains();
        case WashAction::Bubbles:
            return AddStarBubbles();
        case WashAction::RotatingBrush:
            return AddStarRotatingBrush();
        case WashAction::WaxCar:
            return AddStarWaxCar();
        case WashAction::PolishCar:
            return AddStarPolishCar();
        case WashAction::Fuel:
            return AddStarFuel();
        case WashAction::WheelBrush:
        case WashAction::InflateTires:
            assert(!"a wheel tool reports its wheel and step with its star");
            return;
    }
}

void Gameplay::AddStar(WashAction action, int wheelNo, int whellStatus) {
    if (action == WashAction::WheelBrush)
        AddStarWheelBrush(wheelNo, whellStatus);
    else if (action == WashAction::InflateTires)
        AddStarInflateTires(wheelNo, whellStatus);
    else
        assert(!"only the wheel brush and the tyre pump report a wheel");
}

namespace {
// After the first call, a wheel tool's report counts only at the listed steps,
// so a car yields exactly five stars whatever its wheel count.
bool wheelStepCounts(int wheelsCount, int wheelNo, int status, int middle, int last) {
    // For the brush, with steps 4 and 7, the first report plus both steps on two wheels gives 1 +
    // 4 = 5 stars.
    if (wheelsCount == 2)
        return (wheelNo == 1 || wheelNo == 2) && (status == middle || status == last);
    if (wheelsCount == 3) {
        // Wheel 1 earns two stars and wheels 2 and 3 one each, so with the first report the sum is
        // 1 + 2 + 1 + 1 = 5.
        if (wheelNo == 1) return status == middle || status == last;
        if (wheelNo == 2 || wheelNo == 3) return status == last;
    }
    return false;
}
}  // namespace

// The first report counts whatever its step is, and bStartWheelBrush then turns the filter on. The
// brush begins with step 0, which is not one of the listed steps, so the first report does not use
// up a later star.
void Gameplay::AddStarWheelBrush(int wheelNo, int whellStatus) {
    if (bStartWheelBrush && !wheelStepCounts(MoveVehicle::wheelsCount, wheelNo, whellStatus, 4, 7))
        return;
    bStartWheelBrush = true;
    CountStar(WashAction::WheelBrush, starsCleanWheelBrush);
}

// Works like the wheel brush, but the last step that counts is 8 instead of 7.
void Gameplay::AddStarInflateTires(int wheelNo, int whellStatus) {
    if (bStartInflatation && !wheelStepCounts(MoveVehicle::wheelsCount, wheelNo, whellStatus, 4, 8))
        return;
    bStartInflatation = true;
    CountStar(WashAction::InflateTires, starsInflateTires);
}

// Walks the bay's rows in table order, passes over removed ones and stops at the first that is not
// completed. On the way it sets lastCompletedToolAction: with 1 and 2 completed, 3 open and 4
// completed, it ends at 2 and returns false. When the first remaining row is open, the number is
// left alone. A bay whose rows are all removed counts as done.
bool Gameplay::TestBayActions(int bay) {
    for (const WashActionRow& row : washActions::kTable) {
        if (row.bay != bay || contains(RemovedToolsList, row.code)) continue;
        if (!contains(AllCompletedToolActions, row.code)) return false;
        lastCompletedToolAction = number(row.action);
    }
    return true;
}

bool Gameplay::TestFirstActions() {
    return TestBayActions(1);
}

bool Gameplay::TestSecondActions() {
    return TestBayActions(2);
}

// Chooses the next action and lets its button glow a second later. nextTool is set even when the
// button is not in the scene.
void Gameplay::HighlightNextToolButton() {
    if (tutorial) tutorial->HidePointer();
    // The loop has no bound of its own and ends at the first code found in neither list. With 1
    // and 2 completed and 3 removed, nextTool becomes 4.
    int n = 1;
    while (contains(RemovedToolsList, code(n)) || contains(AllCompletedToolActions, code(n))) ++n;
    nextTool = n;
    const bool allDone = lastCompletedToolAction == number(WashAction::Fuel);
    // Nothing is left to point at, so the help is reset and no button glows.
    if (allDone || nextTool >= washActions::kNext) {
        if (allDone) nextTool = washActions::kNext;
        resetHelp();
        return;
    }
    if (Object* button = scene().find(washActions::buttonName(nextTool)))
        startSequence(ActivateGlowAnim(button->getComponent<engine::Animator>()),
                      "ActivateGlowAnim");
}

// Celebrates a fifth star at the place of the tool in use and puts the tools away. The tool has to
// be found before DisableAllTools, which would leave nothing active to find. When none of the
// listed tools is active, the effect plays where it last stood.
void Gameplay::Tool5Stars() {
    Object* shown = nullptr;
    // The order matters, as the first active entry wins. The hose stands last because its object
    // can stay active for 5.1 s after it is hidden and would otherwise be taken for the tool in
    // use.
    for (Object* tool :
         {leafBlower.get(), shears.get(), wheelBrush.get(), sponge.get(), polisher.get(),
          cleningCloth.get(), GasPump.get(), waterGun ? &waterGun->object() : nullptr,
          waterHose ? &waterHose->object() : nullptr})
        if (tool && tool->activeInHierarchy()) {
            shown = tool;
            break;
        }
    if (shown && psDisableTool)
        psDisableTool->transform().setPosition(shown->transform().position());
    PlaySlot("Correct");
    DisableAllTools();
    if (psDisableTool) {
        // Stopped before it is played, so that an effect still running from the previous tool
        // starts over.
        psDisableTool->stop();
        psDisableTool->play();
    }
}

// The array holds the addresses of the member handles, so a particle system found once is kept for
// later calls. Heaps that the scene lacks are skipped.
void Gameplay::StartAndStopLeaves() {
    Handle<engine::ParticleSystem>* heaps[] = {&psLeaves1, &psLeaves2, &psLeaves3, &psLeaves4,
                                               &psLeaves5};
    for (int i = 0; i < 5; ++i) {
        Object* heap = scene().find("CAR/Leaves/Leaves" + std::to_string(i + 1));
        if (!heap) continue;
        if (!*heaps[i]) *heaps[i] = heap->getComponent<engine::ParticleSystem>();
        if (*heaps[i]) (*heaps[i])->simulate(0.05f, false, true);
    }
}

// --- small helpers ---------------------------------------------------------------

void Gameplay::ResetButtonStars(const char* buttonName) {
    if (Object* button = scene().find(buttonName))
        button->sendMessage("ResetAllStars", {}, Object::Receiver::NotRequired);
}

void Gameplay::PlayClick() {
    if (auto* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void Gameplay::PlaySlot(const char* slot) {
    if (auto* sm = SoundManager::Instance()) sm->Play_Sound(sm->slot(slot));
}

void Gameplay::StopSlot(const char* slot) {
    if (auto* sm = SoundManager::Instance()) sm->Stop_Sound(sm->slot(slot));
}

// Expects the entry with its trailing comma, as CountStar appends it; without the comma, a stray
// one would be left in the list. An unknown entry changes nothing.
void Gameplay::RemoveCompleted(const std::string& entry) {
    if (auto at = AllCompletedToolActions.find(entry); at != std::string::npos)
        AllCompletedToolActions.erase(at, entry.size());
}

// Sequences and repeating calls that are started by name need an entry here. SetBlockAll and
// ActivateGlowAnim need none, because their callers pass the sequence itself and give the name as
// a label.
const engine::MethodTable& Gameplay::methods() const {
    static const auto table = engine::MethodTable::of<Gameplay>({
        {"CleanLeaves", &Gameplay::CleanLeaves},
        {"CutBranches", &Gameplay::CutBranches},
        {"CleanDirt", &Gameplay::CleanDirt},
        {"CleanStains", &Gameplay::CleanStains},
        {"WheelBrush", &Gameplay::WheelBrush},
        {"Bubbles", &Gameplay::Bubbles},
        {"ClearBubbles", &Gameplay::ClearBubbles},
        {"WaxCar", &Gameplay::WaxCar},
        {"PolishCar", &Gameplay::PolishCar},
        {"InflateTyres", &Gameplay::InflateTyres},
        {"Fuel", &Gameplay::Fuel},
        {"btnNextClicked", &Gameplay::btnNextClicked},
        {"btnHomeClicked", &Gameplay::btnHomeClicked},
        {"OnCheckBackHome", &Gameplay::OnCheckBackHome},
        {"RESET_ALL", &Gameplay::RESET_ALL},
        {"TestBubbles", &Gameplay::TestBubbles},
        {"StartAndStopLeaves", &Gameplay::StartAndStopLeaves},
        {"EnableTools1", &Gameplay::EnableTools1},
        {"NextGarage", &Gameplay::NextGarage},
        {"NextToolsButtons", &Gameplay::NextToolsButtons},
        {"DriveCar", &Gameplay::DriveCar},
        {"HideRotatingBrush", &Gameplay::HideRotatingBrush},
        {"ShowRotatingBrush", &Gameplay::ShowRotatingBrush},
    });
    return table;
}
