#pragma once
// Runs one wash: which tool is on screen, the stars of the eleven actions,
// which actions are done, the "Next" button, the bay change and the end.
// The tools report their stars to it as a StarReport.
#include <string>

#include "platform/Component.h"
#include "platform/Static.h"
#include "tools/StarReport.h"
#include "tools/WashActions.h"

namespace engine {
class Animator;
class CanvasGroup;
class ParticleSystem;
}  // namespace engine
class WaterGun;
class WaterHose;
class Sponge;
class Tutorial;

class Gameplay : public engine::Behaviour<Gameplay, StarReport> {
public:
    engine::Handle<engine::ParticleSystem> psDisableTool;
    engine::Handle<engine::ParticleSystem> psLeaves1, psLeaves2, psLeaves3, psLeaves4, psLeaves5;
    int bubblesCount = 0;
    engine::Handle<engine::Object> bubblesHolder;
    engine::Handle<engine::Object> RotatingBrush;
    engine::Handle<engine::Object> GasPump;
    engine::Handle<engine::Object> FuelTank;
    engine::Handle<engine::Object> TirePump;
    engine::Handle<engine::Object> cleningCloth;
    engine::Handle<engine::Object> sponge;
    engine::Handle<engine::Object> wheelBrush;
    engine::Handle<engine::Object> leafBlower;
    engine::Handle<engine::Object> shears;
    engine::Handle<engine::Object> polisher;
    engine::Handle<WaterGun> waterGun;
    engine::Handle<WaterHose> waterHose;
    int starsCleanLeaves = 0;
    int starsCleanBranches = 0;
    int starsCleanDirt = 0;
    int starsCleanStains = 0;
    int starsCleanWheelBrush = 0;
    int starsBubbles = 0;
    int starsRotatingBrush = 0;
    int starsWaxCar = 0;
    int starsPolishCar = 0;
    int starsInflateTires = 0;
    int starsFuel = 0;
    bool bStartInflatation = false;
    bool bStartWheelBrush = false;
    inline static engine::Static<engine::Handle<Gameplay>> Instance;
    engine::Handle<engine::Object> ButtonNext;
    int lastCompletedToolAction = 0;
    std::string AllCompletedToolActions;
    std::string RemovedToolsList;
    engine::Handle<engine::Object> ToolsButtonsHolder1;
    engine::Handle<engine::Object> ToolsButtonsHolder2;
    engine::Handle<engine::Object> btnGasPedal;
    engine::Handle<engine::Object> SpeedMeter;
    // nextTool is StarReport's: the help pointer reads it there.
    engine::Handle<engine::CanvasGroup> BlockAll;
    engine::Handle<Sponge> spongeScript;
    engine::Handle<engine::Animator> animRotatingBrush;
    engine::Handle<Tutorial> tutorial;
    engine::Handle<engine::Object> TestDriveBG;

    void awake() override;
    void start() override;

    // Tool buttons.
    void CleanLeaves();
    void CutBranches();
    void CleanDirt();
    void CleanStains();
    void WheelBrush();
    void Bubbles();
    void ClearBubbles();
    void WaxCar();
    void PolishCar();
    void InflateTyres();
    void Fuel();

    // Other buttons.
    // The tool a finger takes now: the one shown for the chosen action, or
    // none (the rotating brush runs on its own).
    engine::Object* ChosenTool() const;

    void btnNextClicked();
    void btnHomeClicked();
    void OnCheckBackHome();
    void RESET_ALL();

    // Star callbacks of the tools.
    void AddStarLeaves();
    void AddStarBranch();
    void AddStarDirt();
    void AddStarStains();
    void AddStarWheelBrush(int wheelNo, int whellStatus);
    void AddStarBubbles();
    void AddStarRotatingBrush();
    void AddStarWaxCar();
    void AddStarPolishCar();
    void AddStarInflateTires(int wheelNo, int whellStatus);
    void AddStarFuel();

    // The tools' reports (StarReport): each goes to the callback of its action.
    void AddStar(WashAction action) override;
    void AddStar(WashAction action, int wheelNo, int whellStatus) override;

    void StartAndStopLeaves();
    void DisableAllTools();
    void HighlightNextToolButton();
    bool TestFirstActions();
    bool TestSecondActions();

    // Timed sequences.
    engine::Sequence EnableTools1();
    engine::Sequence SetBlockAll(float time, bool blockRays);
    engine::Sequence ActivateGlowAnim(engine::Handle<engine::Animator> anim);
    engine::Sequence NextGarage();
    engine::Sequence NextToolsButtons();
    engine::Sequence DriveCar();
    engine::Sequence HideRotatingBrush();
    engine::Sequence ShowRotatingBrush();

    const engine::MethodTable& methods() const override;

    // Fields of the brush run, kept for inspection.
    engine::Vec3 pom{};
    float timeClening = 0;
    float posX = 0;

private:
    void TestBubbles();
    bool BubbleStarCondition() const;
    int BubbleAnchorCount() const;
    // The shared steps of every star callback after its filter.
    void CountStar(WashAction action, int& stars);
    // Every remaining action of the bay (1 or 2) is done.
    bool TestBayActions(int bay);
    void Tool5Stars();
    void ChooseTool(engine::Object* tool, WashAction action);
    void FinishChoosing(WashAction action);
    bool ToolShown(engine::Object* tool) const;
    void ResetButtonStars(const char* buttonName);
    void PlayClick();
    void StopSlot(const char* slot);
    void PlaySlot(const char* slot);
    void RemoveCompleted(const std::string& entry);
};
