/*
 * Drives the hand from a repeating idle check that start() picks by scene name. The check counts
 * timeWaitToShowHelp down and at zero chooses a hint from bPause and tutorialState: a point at the
 * cars, a point at the next button, or a drag with the chosen tool. The ends of a drag are worked
 * out into startPos and endPos, which a timed sequence then plays. bHidden ties the two halves
 * together: the sequences clear it while the hand shows and set it at their end, and a new hint
 * begins only while it is set.
 */
#include "wash/Tutorial.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "tools/CleaningCloth.h"
#include "tools/GasPump.h"
#include "tools/LeafBlower.h"
#include "tools/Polisher.h"
#include "tools/Shears.h"
#include "tools/StarReport.h"
#include "tools/TirePump.h"
#include "tools/WashActions.h"
#include "tools/WaterGun.h"
#include "tools/WaterHose.h"
#include "tools/WheelBrush.h"

using engine::Object;
using engine::Sequence;
using engine::Vec3;

namespace {
// The corners of the soap zigzag over the car, world units.
const Vec3 kBubbleZigzag[] = {{-3, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {3, -1, 0}};

// Empty entries are dropped: "a,,b" gives "a" and "b", and an empty list gives no names. The loop
// runs while from is at most the size, and the last entry, which has no comma after it, ends at
// the size itself.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        if (comma > from) out.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

template <class T>
T* toolOn(engine::Engine& e, const char* path) {
    // Null both when the path finds no object and when the object lacks the component, so callers
    // test a single pointer.
    Object* o = e.scene().find(path);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

void Tutorial::awake() {
    animTutorial = getComponent<engine::Animator>();
}

void Tutorial::start() {
    const std::string& scene = scenes().activeSceneName();
    if (scene == "SelectCar") {
        bPause = false;
        animTutorial = getComponent<engine::Animator>();
        tutorialState = "select_car";
        timeWaitToShowHelp = PeriodToShowHelp = 1;
        invokeRepeating("TestHelpPointerSelectCar", kTick, kTick);
    } else if (scene == "Gameplay") {
        // With bPause set and the state empty, the gameplay check begins in its button-help
        // branch, as no tool is chosen yet.
        bPause = true;
        timeWaitToShowHelp = 5;
        PeriodToShowHelp = 2.5f;
        animTutorial = getComponent<engine::Animator>();
        tutorialState = "";
        invokeRepeating("TestHelpPointerGameplay", kTick, kTick);
    }
}

void Tutorial::HidePointer() {
    if (!bHidden) {
        // Set here because the sequence stopped below no longer reaches the line that would set
        // it. Without this the idle checks would take the hand as still showing and start no
        // further hint. The trigger is sent only when the hand shows, so repeated calls do not
        // queue more of them.
        bHidden = true;
        if (animTutorial) animTutorial->setTrigger("Hide");
    }
    stopAllSequences();
    RestoreTimer();
}

void Tutorial::Place(Vec3 world) {
    transform().setPosition(world);
}

// --- the idle checks -----------------------------------------------------------

void Tutorial::TestHelpPointerSelectCar() {
    if (!bPause) {
        if (bHidden) {
            // The wait runs only while the hand is hidden, so a hint in progress is not started
            // again over itself.
            timeWaitToShowHelp -= kTick;
            if (timeWaitToShowHelp <= 0) {
                RestoreTimer();
                if (tutorialState == "select_car") {
                    Place({0, -1, 0});
                    startSequence(StartPointingAndHide(), "StartPointingAndHide");
                }
            }
        }
    } else if (tutorialState == "select_car") {
        RestoreTimer();
        stopAllSequences();
        HidePointer();
    }
}

void Tutorial::TestHelpPointerGameplay() {
    if (!bPause) {
        // Tool help: the chosen tool is not being dragged.
        if (bHidden) {
            // Undoes the 120 degree turn of the button hint, since the drag demonstration uses the
            // hand unturned.
            transform().setLocalEulerAngles({0, 0, 0});
            timeWaitToShowHelp -= kTick;
            if (timeWaitToShowHelp <= 0) {
                // An earlier sequence must end before a new one starts, or both would place the
                // hand.
                stopAllSequences();
                RestoreTimer();
                SwitchTutorialState();
            }
        }
    } else if (!tutorialState.empty()) {
        // A drag, or a hint already given: hide the tool help, keep a button hint.
        if (tutorialState != "buttons") HidePointer();
    } else {
        // Button help: no tool is chosen.
        timeWaitToShowHelp -= kTick;
        if (timeWaitToShowHelp <= 0) {
            RestoreTimer();
            const StarReport* wash = StarReport::Current();
            const int next = wash ? wash->nextTool : 0;
            // Both the previous and the present state must be empty, so the tick right after a
            // state was cleared gives no hint. A next tool of 0, also used when there is no wash,
            // means there is nothing to point at.
            if (bHidden && tutorialStateOld.empty() && tutorialState.empty() && next > 0 &&
                next <= washActions::kNext) {
                transform().setLocalEulerAngles({0, 0, 120});
                Object* target = nullptr;
                float offset = 0.5f;
                bool keepWhereItIs = false;
                const int wax = washActions::number(WashAction::WaxCar);
                if (next == wax && !scene().find(washActions::buttonName(wax))) {
                    // The second bay is not on screen yet: "Next" leads there.
                    target = scene().find("btnNext");
                    offset = 0.2f;
                    // True only when the wax button and "btnNext" are both missing; the hand then
                    // points from its present place instead of being hidden below.
                    keepWhereItIs = !target;
                } else if (next == washActions::kNext) {
                    target = scene().find("btnNext");
                    offset = 0.2f;
                } else {
                    target = scene().find(washActions::buttonName(next));
                }
                if (!target && !keepWhereItIs) {
                    HidePointer();
                    // This return skips the last line of the method, so the old state is carried
                    // over here.
                    tutorialStateOld = tutorialState;
                    return;
                }
                // The hand stands up and to the right of its target: a tool button at (2, -3) puts
                // it at (2.5, -2), while "btnNext" at the same spot would give (2.2, -2).
                if (target) Place(target->transform().position() + Vec3{offset, 1, 0});
                startPos = endPos = transform().position();
                startSequence(StartPointingAndHide(), "StartPointingAndHide");
                // From the next tick on, the state is no longer empty, so the branch above leaves
                // this hint alone and no second one starts until the state is changed elsewhere.
                tutorialState = "buttons";
            }
        }
    }
    tutorialStateOld = tutorialState;
}

// --- the tool help --------------------------------------------------------------

Object* Tutorial::RandomTarget(const std::string& list, const std::string& suffix) {
    std::vector<std::string> names = splitList(list);
    // Returns before the draw, which needs at least one name to choose from.
    if (names.empty()) return nullptr;
    const std::string& name = names[random().range(0, int(names.size()))];
    return scene().find(name + suffix);
}

// The start mark sits on the tool as the controller shows it: the drag tools
// at the world origin, the hose hanging at its rest.
std::optional<Vec3> Tutorial::Grip(const std::string& state) const {
    Object* mark = scene().find("TutPosStart_" + state);
    if (!mark) return std::nullopt;
    const Vec3 shownAt = state == "clean_dirt" ? WaterHose::kRestPosition : Vec3{};
    return mark->transform().position() - shownAt;
}

// The tool help shows the drag that works: the hand takes the tool at its
// start mark (the mark sits on the tool as the controller shows it, and
// moves with the tool if the child left it elsewhere) and ends where the
// finger must be for the tool's working point (the jet's end, the air, the
// bristles, the pump's tip) to be on the target.
void Tutorial::SwitchTutorialState() {
    const std::string state = tutorialState;
    Object* mark = scene().find("TutPosStart_" + state);
    if (!mark) return;
    engine::Engine& e = engine();

    Object* tool = nullptr;
    Vec3 working{};  // the tool's working point, where the tool is now
    Object* target = nullptr;
    WaterHose* hose = nullptr;
    // Records the tool and its working point, falling back to the tool's own origin when no
    // working part is given. For a missing component it returns false and leaves tool null, which
    // ends the method further down.
    auto use = [&](engine::Component* c, Object* workingPart = nullptr) {
        if (!c) return false;
        tool = &c->object();
        working = (workingPart ? workingPart : tool)->transform().position();
        return true;
    };
    if (state == "bubbles") {
        if (Object* sponge = scene().find("Tools/Sponge")) tool = sponge;
    } else if (state == "clean_leaves") {
        // The argument is evaluated before use() can turn down a null blower, hence the test
        // inside it. The gun and the pumps below follow the same pattern.
        if (auto* blower = toolOn<LeafBlower>(e, "Tools/LeafBlower");
            use(blower, blower ? blower->target.get() : nullptr)) {
            // The first heap still on the car.
            const bool present[] = {blower->bLeaves1, blower->bLeaves2, blower->bLeaves3,
                                    blower->bLeaves4, blower->bLeaves5};
            // Must keep the order of present, since one index reads both arrays.
            engine::ParticleSystem* heaps[] = {blower->psLeaves1.get(), blower->psLeaves2.get(),
                                               blower->psLeaves3.get(), blower->psLeaves4.get(),
                                               blower->psLeaves5.get()};
            for (int i = 0; i < 5 && !target; ++i)
                if (present[i] && heaps[i]) target = &heaps[i]->object();
        }
    } else if (state == "cut_branches") {
        if (auto* shears = toolOn<Shears>(e, "Tools/Shears"); use(shears))
            target = RandomTarget(shears->BranchesToCut);
    } else if (state == "clean_dirt") {
        hose = toolOn<WaterHose>(e, "Tools2/WaterHose/Nozzle");
        if (use(hose)) target = RandomTarget(hose->LeftToBeCleaned);
    } else if (state == "clean_stains") {
        if (auto* gun = toolOn<WaterGun>(e, "Tools2/Compressor/WaterGun");
            use(gun, gun ? gun->splash2.get() : nullptr))
            target = RandomTarget(gun->LeftToBeCleaned);
    } else if (state == "wheel_brush") {
        if (auto* brush = toolOn<WheelBrush>(e, "Tools/WheelBrush"); use(brush))
            target = RandomTarget(brush->LeftToBeCleaned);
    } else if (state == "wax_car") {
        if (auto* cloth = toolOn<CleaningCloth>(e, "Tools/CleaningCloth"); use(cloth))
            target = RandomTarget(cloth->LeftToBeCleaned);
    } else if (state == "polisher") {
        if (auto* polisher = toolOn<Polisher>(e, "Tools/Polisher"); use(polisher))
            target = RandomTarget(polisher->LeftToBeCleaned);
    } else if (state == "inflate_tires") {
        if (auto* pump = toolOn<TirePump>(e, "Tools/TirePump");
            use(pump, pump ? pump->PumpTip.get() : nullptr)) {
            // The pump takes wheel 1 at its valve and the others at the wheel.
            target = RandomTarget(pump->LeftToBeCleaned, "/Valwe");
            if (target && target->parent() && target->parent()->name() != "Wheel1")
                target = target->parent();
        }
    } else if (state == "fuel") {
        if (auto* pump = toolOn<GasPump>(e, "GasPump");
            use(pump, pump ? pump->NozzleTip.get() : nullptr))
            target = e.scene().find("FuelTank");
    }
    if (!tool) return;
    // Grip looks up the same mark that was found at the top, so it has a value here. Adding the
    // grip to the tool's present position keeps the hand on the tool wherever it was left.
    startPos = tool->transform().position() + *Grip(state);
    startPos.z = mark->transform().position().z;

    if (state == "bubbles") {
        startSequence(MovePoinnter_Bubbles(), "MovePoinnter_Bubbles");
        return;
    }
    // With no heap left to blow the hand repeats its last move.
    if (state != "clean_leaves" || target) {
        if (!target) return;
        const Vec3 spot = target->transform().position();
        const Vec3 toolEnd =
            hose ? hose->NozzleFor(spot) : spot + (tool->transform().position() - working);
        // Two offsets are applied in turn. With the tool at (0, 0), its working point at (1, 2)
        // and the spot at (4, 3), the tool must end at (3, 1); a grip of (0.5, -1) then puts the
        // hand's end at (3.5, 0). The hose works out its own end position through NozzleFor.
        endPos = toolEnd + (startPos - tool->transform().position());
        // The hand keeps the depth of its start mark during the whole glide.
        endPos.z = startPos.z;
    }

    Place(startPos);
    StartPointing();
    startSequence(MovePoinnter(), "MovePoinnter");
}

void Tutorial::StartPointing() {
    bHidden = false;
    if (animTutorial) animTutorial->setTrigger("moveStart");
}

// Ends a demonstration from inside its own sequence, so unlike HidePointer it stops no sequences.
void Tutorial::LiftPointer() {
    if (animTutorial) animTutorial->setTrigger("moveEnd");
    bHidden = true;
    RestoreTimer();
}

// --- the moves -------------------------------------------------------------------

// Half a second from one point to the next, following the frame clock.
Sequence Tutorial::Glide(Vec3 from, Vec3 to) {
    float t = 0;
    while (true) {
        t += 2 * time().deltaTime;
        // The clamp makes the last step land exactly on the target. With frames of 0.2 s, t runs
        // 0.4, 0.8, 1.2 and the hand is placed at 40, 80 and 100 percent of the way. While
        // deltaTime is 0 it stays where it is.
        Place(from + (to - from) * std::min(t, 1.f));
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
}

Sequence Tutorial::MovePoinnter() {
    bHidden = false;
    Place(startPos);
    co_await engine::Wait(0.8);
    if (animTutorial) animTutorial->setTrigger("move");
    co_await engine::Wait(0.8);
    // The two points are read only now, 1.6 s after the start, so they must not change during the
    // waits. Glide then works on its own copies.
    co_await Glide(startPos, endPos);
    co_await engine::Wait(1);
    LiftPointer();
}

Sequence Tutorial::MovePoinnter_Bubbles() {
    StartPointing();
    Place(startPos);
    co_await engine::Wait(0.8);
    if (animTutorial) animTutorial->setTrigger("move");
    co_await engine::Wait(0.8);
    Vec3 from = startPos;
    // Each leg starts where the last one ended, the first at the sponge's grip. Four legs of half
    // a second make the zigzag last about two seconds.
    for (Vec3 corner : kBubbleZigzag) {
        co_await Glide(from, corner);
        from = corner;
    }
    co_await engine::Wait(1);
    LiftPointer();
    log().info("MovePoinnter");
    RestoreTimer();
    co_await engine::Wait(0.3);
    bHidden = true;
}

Sequence Tutorial::StartPointingAndHide() {
    bHidden = false;
    if (animTutorial) {
        // Show and hide each clear the opposite trigger first, so that one still pending cannot
        // undo the change just asked for.
        animTutorial->resetTrigger("Hide");
        animTutorial->setTrigger("moveStart");
    }
    co_await engine::Wait(5);
    if (animTutorial) {
        animTutorial->resetTrigger("moveStart");
        animTutorial->setTrigger("Hide");
    }
    bHidden = true;
    RestoreTimer();
}

// The names that start() passes to invokeRepeating appear here in the same spelling; a rename has
// to change both places.
const engine::MethodTable& Tutorial::methods() const {
    static const auto table = engine::MethodTable::of<Tutorial>({
        {"HidePointer", &Tutorial::HidePointer},
        {"TestHelpPointerSelectCar", &Tutorial::TestHelpPointerSelectCar},
        {"TestHelpPointerGameplay", &Tutorial::TestHelpPointerGameplay},
        {"SwitchTutorialState", &Tutorial::SwitchTutorialState},
        {"MovePoinnter", &Tutorial::MovePoinnter},
        {"MovePoinnter_Bubbles", &Tutorial::MovePoinnter_Bubbles},
        {"StartPointingAndHide", &Tutorial::StartPointingAndHide},
    });
    return table;
}
