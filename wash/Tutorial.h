#pragma once
// The animated hand that helps a child who stops playing: it points at the
// cars, at the next tool button, or shows the drag to make with the chosen tool.
#include <optional>
#include <string>

#include "tools/HelpPointer.h"

namespace engine {
class Animator;
}

// Its state shared with the wash controller and the tools (bPause,
// tutorialState, timeWaitToShowHelp, PeriodToShowHelp) is HelpPointer's.
class Tutorial : public engine::Behaviour<Tutorial, HelpPointer> {
public:
    std::string tutorialStateOld;
    engine::Handle<engine::Animator> animTutorial;
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 endPos{0, 0, 0};
    bool bHidden = true;

    void awake() override;
    void start() override;

    // Hides the hand if it shows, stops its moves and restarts the idle wait.
    void HidePointer();

    // The idle checks, every 0.1 s.
    void TestHelpPointerSelectCar();
    void TestHelpPointerGameplay();
    // Starts the drag demonstration of the chosen tool.
    void SwitchTutorialState();
    // Where the hand takes the tool of a state, from the tool's origin (the
    // grip a finger holds); none for a state without a tool.
    std::optional<engine::Vec3> Grip(const std::string& state) const;

    void StartPointing();
    void LiftPointer();
    engine::Sequence MovePoinnter();
    engine::Sequence MovePoinnter_Bubbles();
    engine::Sequence StartPointingAndHide();

    const engine::MethodTable& methods() const override;

    // The help checks run every this many seconds.
    static constexpr float kTick = 0.1f;

private:
    // A random entry of a comma list whose scene object exists; null if none.
    engine::Object* RandomTarget(const std::string& list, const std::string& suffix = "");
    void Place(engine::Vec3 world);
    engine::Sequence Glide(engine::Vec3 from, engine::Vec3 to);
};
