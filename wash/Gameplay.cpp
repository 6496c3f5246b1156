#include "wash/Gameplay.h"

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
#include "wash/ButtonSelectTool.h"
#include "wash/LevelTransition.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"
#include "wash/Tutorial.h"

using engine::Handle;
using engine::Object;
using engine::Sequence;

namespace {
const char* const kButtons[] = {"",
                                "btnCleanLeaves",
                                "btnCutBranches",
                                "btnCleanDirt",
                                "btnCleanStains",
                                "btnWheelBrush",
                                "btnBubbles",
                                "btnRotatingBrush",
                                "btnWaxCar",
                                "btnPolishCar",
                                "btnInflateTires",
                                "btnFuel"};

bool contains(const std::string& list, const std::string& code) {
    return list.find(code) != std::string::npos;
}

void resetHelp() {
    Tutorial::tutorialState = "";
    Tutorial::bPause = true;
    Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
}
}  // namespace

std::string Gameplay::Code(int action) {
    return (action < 10 ? "0" : "") + std::to_string(action);
}

const char* Gameplay::ButtonName(int action) {
    return action >= 1 && action <= 11 ? kButtons[action] : "";
}

// --- creation and start ------------------------------------------------------

void Gameplay::awake() {
    if (btnGasPedal) btnGasPedal->setActive(false);
    engine().time().timeScale = 1;
    Instance = this;

    if (ButtonNext) ButtonNext->setActive(false);
    if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(true);
    if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(false);

    if (psDisableTool) {
        psDisableTool->sortingLayerName = "UI";
        psDisableTool->stop();
    }

    if (Object* block = scene().find("BlockAll"))
        BlockAll = block->getComponent<engine::CanvasGroup>();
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

Sequence Gameplay::SetBlockAll(float time, bool blockRays) {
    if (!BlockAll)
        if (Object* block = scene().find("BlockAll"))
            BlockAll = block->getComponent<engine::CanvasGroup>();
    co_await engine::Wait(time);
    if (BlockAll) BlockAll->blocksRaycasts = blockRays;
}

Sequence Gameplay::ActivateGlowAnim(Handle<engine::Animator> anim) {
    co_await engine::Wait(1);
    if (anim) anim->setTrigger("Glow");
}

Sequence Gameplay::NextGarage() {
    PlayClick();
    co_await engine::NextFrame();
    if (lastCompletedToolAction < 8) {
        MoveVehicle::bMoveDown = true;
        co_await engine::Wait(2 * MoveVehicle::MoveDownTime + 2);
        if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(false);
        if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(true);
        nextTool = 8;
        startSequence("NextToolsButtons");
    } else {
        startSequence("DriveCar");
    }
}

Sequence Gameplay::NextToolsButtons() {
    co_await engine::Wait(0.5);
    nextTool = 7;
    HighlightNextToolButton();
    resetHelp();
}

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

    for (const char* slot : {"WaterHose", "WheelBrush", "Compressor", "Air", "Sponge", "Fuel",
                             "TirePump", "Shears", "RotatingBrush"})
        StopSlot(slot);
}

bool Gameplay::ToolShown(Object* tool) const {
    return tool && tool->activeInHierarchy();
}

void Gameplay::FinishChoosing(const char* state) {
    Tutorial::tutorialState = state;
    Tutorial::bPause = false;
    if (tutorial) tutorial->HidePointer();
    PlayClick();
}

void Gameplay::ChooseTool(Object* tool, const char* state) {
    if (!tool || ToolShown(tool)) return;
    DisableAllTools();
    tool->transform().setPosition({0, 0, 0});
    tool->setActive(true);
    FinishChoosing(state);
}

void Gameplay::CleanLeaves() {
    ChooseTool(leafBlower.get(), "clean_leaves");
}
void Gameplay::CutBranches() {
    ChooseTool(shears.get(), "cut_branches");
}
void Gameplay::WheelBrush() {
    ChooseTool(wheelBrush.get(), "wheel_brush");
}
void Gameplay::WaxCar() {
    ChooseTool(cleningCloth.get(), "wax_car");
}
void Gameplay::PolishCar() {
    ChooseTool(polisher.get(), "polisher");
}
void Gameplay::InflateTyres() {
    ChooseTool(TirePump.get(), "inflate_tires");
}

void Gameplay::CleanDirt() {
    if (!waterHose || waterHose->IsShown()) return;
    DisableAllTools();
    waterHose->Activate();
    FinishChoosing("clean_dirt");
}

void Gameplay::CleanStains() {
    if (!waterGun || waterGun->IsShown()) return;
    DisableAllTools();
    waterGun->Activate();
    FinishChoosing("clean_stains");
}

void Gameplay::Fuel() {
    if (!GasPump || ToolShown(GasPump.get())) return;
    DisableAllTools();
    if (auto* rect = GasPump->getComponent<engine::RectTransform>())
        rect->setAnchoredPosition({0, 0});
    GasPump->setActive(true);
    if (FuelTank) FuelTank->setActive(true);
    FinishChoosing("fuel");
}

// --- buttons -------------------------------------------------------------------

void Gameplay::btnNextClicked() {
    PlayClick();
    DisableAllTools();
    if (ButtonNext) ButtonNext->setActive(false);
    if (ToolsButtonsHolder1) ToolsButtonsHolder1->setActive(false);
    if (ToolsButtonsHolder2) ToolsButtonsHolder2->setActive(false);
    if (tutorial) tutorial->HidePointer();
    Tutorial::timeWaitToShowHelp = 100000;  // no help until the next reset

    startSequence("NextGarage");

    if (BlockAll) BlockAll->blocksRaycasts = true;
    startSequence(SetBlockAll(3, false), "SetBlockAll");
}

void Gameplay::btnHomeClicked() {
    if (auto* sm = SoundManager::Instance()) sm->Stop_CarDrive();
    engine().time().timeScale = 1;
    MoveVehicle::bMoveDown = false;
    MoveVehicle::bTestDrive = false;
    DisableAllTools();
    PlayClick();
    stopAllSequences();
    scenes().loadScene("SelectCar");
    if (BlockAll) BlockAll->blocksRaycasts = true;
    startSequence(SetBlockAll(1, false), "SetBlockAll");
}

void Gameplay::OnCheckBackHome() {
    scenes().loadScene("SelectCar");
}

void Gameplay::RESET_ALL() {
    stopAllSequences();
    if (LevelTransition* curtain = LevelTransition::Instance(engine()))
        curtain->HideScene("Gameplay");
}

// --- stars -----------------------------------------------------------------------

void Gameplay::CountStar(int action, int& stars) {
    bool fifth = stars == 4;
    stars += 1;
    if (fifth && action != 7) Tool5Stars();

    if (Object* button = scene().find(ButtonName(action)))
        if (auto* b = button->getComponent<ButtonSelectTool>()) b->AddStar(stars);

    const std::string code = Code(action);
    if (lastCompletedToolAction < action || (lastCompletedToolAction == action && stars <= 5)) {
        if (!contains(AllCompletedToolActions, code)) AllCompletedToolActions += code + ",";
        if (lastCompletedToolAction == action - 1) {
            lastCompletedToolAction = action;
            // Reaching the bubbles or the tank re-checks the bay at once, which
            // moves the pointer over the done actions that follow.
            if (action == 6) TestFirstActions();
            if (action == 11) TestSecondActions();
        }
    }

    if (action <= 7) {
        if (TestFirstActions() && ButtonNext) ButtonNext->setActive(true);
    } else if (action >= 9) {
        if (TestSecondActions() && ButtonNext) ButtonNext->setActive(true);
    }

    if (stars == 5) HighlightNextToolButton();

    if (action == 8 && starsPolishCar > 0) {
        starsPolishCar = 0;  // fresh wax must be polished again
        ResetButtonStars("btnPolishCar");
    }
}

void Gameplay::AddStarLeaves() {
    CountStar(1, starsCleanLeaves);
}
void Gameplay::AddStarBranch() {
    CountStar(2, starsCleanBranches);
}
void Gameplay::AddStarDirt() {
    CountStar(3, starsCleanDirt);
}
void Gameplay::AddStarStains() {
    CountStar(4, starsCleanStains);
}
void Gameplay::AddStarBubbles() {
    CountStar(6, starsBubbles);
}
void Gameplay::AddStarRotatingBrush() {
    CountStar(7, starsRotatingBrush);
}
void Gameplay::AddStarWaxCar() {
    CountStar(8, starsWaxCar);
}
void Gameplay::AddStarPolishCar() {
    CountStar(9, starsPolishCar);
}
void Gameplay::AddStarFuel() {
    CountStar(11, starsFuel);
}

namespace {
// After the first call, a wheel tool's report counts only at the listed steps,
// so a car yields exactly five stars whatever its wheel count.
bool wheelStepCounts(int wheelsCount, int wheelNo, int status, int middle, int last) {
    if (wheelsCount == 2)
        return (wheelNo == 1 || wheelNo == 2) && (status == middle || status == last);
    if (wheelsCount == 3) {
        if (wheelNo == 1) return status == middle || status == last;
        if (wheelNo == 2 || wheelNo == 3) return status == last;
    }
    return false;
}
}  // namespace

void Gameplay::AddStarWheelBrush(int wheelNo, int whellStatus) {
    if (bStartWheelBrush && !wheelStepCounts(MoveVehicle::wheelsCount, wheelNo, whellStatus, 4, 7))
        return;
    bStartWheelBrush = true;
    CountStar(5, starsCleanWheelBrush);
}

void Gameplay::AddStarInflateTires(int wheelNo, int whellStatus) {
    if (bStartInflatation && !wheelStepCounts(MoveVehicle::wheelsCount, wheelNo, whellStatus, 4, 8))
        return;
    bStartInflatation = true;
    CountStar(10, starsInflateTires);
}

bool Gameplay::TestFirstActions() {
    for (int i = 1; i <= 7; ++i) {
        std::string code = Code(i);
        if (contains(RemovedToolsList, code)) continue;
        if (!contains(AllCompletedToolActions, code)) return false;
        lastCompletedToolAction = i;
    }
    return true;
}

bool Gameplay::TestSecondActions() {
    for (int i = 8; i <= 11; ++i) {
        std::string code = Code(i);
        if (contains(RemovedToolsList, code)) continue;
        if (!contains(AllCompletedToolActions, code)) return false;
        lastCompletedToolAction = i;
    }
    return true;
}

void Gameplay::HighlightNextToolButton() {
    if (tutorial) tutorial->HidePointer();
    int n = 1;
    while (contains(RemovedToolsList, Code(n)) || contains(AllCompletedToolActions, Code(n))) ++n;
    nextTool = n;
    if (lastCompletedToolAction == 11 || nextTool >= 12) {
        if (lastCompletedToolAction == 11) nextTool = 12;
        resetHelp();
        return;
    }
    if (Object* button = scene().find(ButtonName(nextTool)))
        startSequence(ActivateGlowAnim(button->getComponent<engine::Animator>()),
                      "ActivateGlowAnim");
}

void Gameplay::Tool5Stars() {
    Object* shown = nullptr;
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
        psDisableTool->stop();
        psDisableTool->play();
    }
}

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
        if (auto* b = button->getComponent<ButtonSelectTool>()) b->ResetAllStars();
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

void Gameplay::RemoveCompleted(const std::string& entry) {
    if (auto at = AllCompletedToolActions.find(entry); at != std::string::npos)
        AllCompletedToolActions.erase(at, entry.size());
}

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
