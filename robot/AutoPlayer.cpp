/*
 * Plays the car wash by itself with a simulated finger, scene after scene. Play() waits for a
 * scene load it has not handled and runs Wash() or PickCar(); Wash() takes the two bays in turn
 * and then the drive-out. PlayBay() chooses an action, DoAction() taps its button and hands over
 * to DragTool() or WatchTool(), and the star fields of Gameplay tell whether it worked. The scene
 * can change during a wait, so the wash coroutines check Aborted() before they use wash_ again.
 */
#include "robot/AutoPlayer.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "wash/Gameplay.h"
#include "wash/MoveVehicle.h"
#include "wash/SelectCar.h"

using engine::Handle;
using engine::Object;
using engine::Sequence;
using engine::Vec3;

namespace {
// The star fields of the eleven actions, in the order of their codes.
int Gameplay::*const kStarFields[] = {&Gameplay::starsCleanLeaves,
                                      &Gameplay::starsCleanBranches,
                                      &Gameplay::starsCleanDirt,
                                      &Gameplay::starsCleanStains,
                                      &Gameplay::starsCleanWheelBrush,
                                      &Gameplay::starsBubbles,
                                      &Gameplay::starsRotatingBrush,
                                      &Gameplay::starsWaxCar,
                                      &Gameplay::starsPolishCar,
                                      &Gameplay::starsInflateTires,
                                      &Gameplay::starsFuel};

constexpr int kFullStars = 5;
// Time a moving finger may take to get a tool to its target, on top of the
// tool's own dwell there.
constexpr float kTravelSeconds = 3;
// The first move after a press: far enough for the drag to begin.
constexpr float kDragKick = 0.3f;
// How long the robot waits for a button to glow before choosing by itself.
constexpr float kGlowWait = 2.5f;

bool listed(const std::string& list, const std::string& code) {
    return list.find(code) != std::string::npos;
}

}  // namespace

// The object is kept across scene loads, so one robot carries on from the wash to the carousel and
// back.
AutoPlayer& AutoPlayer::addTo(engine::Engine& e) {
    Object& o = e.scene().createObject("AutoPlayer");
    e.scene().keepAcrossLoads(o);
    return o.addComponent<AutoPlayer>();
}

// Codes start at 1 and the table at 0: action 8 reads entry 7, starsWaxCar. A code outside 1 to 11
// gives 0 stars.
int AutoPlayer::stars(const Gameplay& g, int action) {
    return action >= 1 && action <= 11 ? g.*kStarFields[action - 1] : 0;
}

// Play() and Aborted() use steps_, so it has to exist before start() launches the sequence.
void AutoPlayer::awake() {
    steps_ = std::make_shared<RobotSteps>(*this, "autoplay");
}

void AutoPlayer::start() {
    startSequence(Play(), "Play");
}

void AutoPlayer::onDestroy() {
    steps_.reset();
}

double AutoPlayer::Now() const {
    return time().time;
}

// True once the wash being played is no longer the current one: another scene load was counted,
// wash_ is gone, or Gameplay::Instance is a different object.
bool AutoPlayer::Aborted() const {
    return steps_->sceneLoads() != washLoad_ || !wash_ || Gameplay::Instance.get() != wash_.get();
}

// --- the run ------------------------------------------------------------------

Sequence AutoPlayer::Play() {
    int handled = -1;  // the scene load the robot last played
    while (true) {
        // Yields at the top of the loop, so the continue below can't spin within one frame.
        co_await engine::NextFrame();
        if (handled == steps_->sceneLoads()) continue;
        const std::string& scene = scenes().activeSceneName();
        if (scene == "Gameplay" && Gameplay::Instance) {
            // Noted before the wash is played, so a scene that loads during Wash() still differs
            // from handled and gets its turn.
            handled = steps_->sceneLoads();
            co_await Wash();
            if (playOn && scenes().hasScene("SelectCar")) co_await GoHome();
        } else if (scene == "SelectCar" && playOn) {
            handled = steps_->sceneLoads();
            co_await PickCar();
        }
    }
}

Sequence AutoPlayer::Wash() {
    wash_ = Gameplay::Instance;
    washLoad_ = steps_->sceneLoads();
    givenUp.clear();
    // ActiveItemNo counts from 1, the log from 0: item 3 is logged as car=2.
    const int car = SelectCar::ActiveItemNo - 1;
    log().info("autoplay: wash begins car=" + std::to_string(car));

    // The first row comes once the car has rolled in.
    co_await steps_->waitFor(
        [this] {
            return Aborted() || (steps_->shown("ToolsButtonsHolder1") && !steps_->blocked());
        },
        15, "the first row of tools");
    for (int bay = 1; bay <= 2; ++bay) {
        const bool done = co_await PlayBay(bay);
        // PlayBay() also returns false when aborted; checking that first keeps an interrupted wash
        // from being logged as given up.
        if (Aborted()) co_return;
        if (!done) {
            log().warning(std::string(kGivenUpLine) + " car=" + std::to_string(car) + " in bay " +
                          std::to_string(bay) + ", unfinished " + givenUp);
            co_return;
        }
        if (bay == 1)
            co_await steps_->waitFor(
                [this] {
                    return Aborted() ||
                           (steps_->shown("ToolsButtonsHolder2") && !steps_->blocked());
                },
                20, "the second row of tools");
    }
    co_await steps_->waitFor(
        [this] {
            return Aborted() || (wash_->TestDriveBG && wash_->TestDriveBG->activeInHierarchy());
        },
        5, "the road of the drive-out");
    co_await DriveOut();
    if (Aborted()) co_return;
    ++washesDone;
    log().info(std::string(kDoneLine) + " car=" + std::to_string(car) +
               " stars=" + std::to_string(SelectCar::CollectedStars));
}

engine::Task<bool> AutoPlayer::PlayBay(int bay) {
    // Bay 1 covers actions 1 to 7, bay 2 covers 8 to 11.
    const int first = bay == 1 ? 1 : 8, last = bay == 1 ? 7 : 11;
    const double deadline = Now() + bayTimeLimit;
    std::set<int> left;  // actions it tried and could not finish
    while (!Aborted() && Now() < deadline) {
        // Rebuilt every round, as the stars change while the robot plays. An action is open when
        // its tool was not removed, it has fewer than five stars and it was not given up in this
        // bay.
        std::vector<int> open;
        for (int a = first; a <= last; ++a)
            if (!listed(wash_->RemovedToolsList, washActions::code(a)) &&
                stars(*wash_, a) < kFullStars && !left.count(a))
                open.push_back(a);

        if (open.empty()) {
            // Everything this bay keeps is done (or given up): on to "Next".
            co_await steps_->waitFor([this] { return Aborted() || steps_->shown("btnNext"); }, 10,
                                     "the Next button");
            Object* next = scene().find("btnNext");
            if (!next) co_return false;
            const bool tapped = co_await steps_->tapObject(
                next, [this] { return !steps_->shown("btnNext"); }, 5);
            // The bay counts as done only if the tap made the button go away and no action was
            // given up. With actions left over, Next is tapped all the same.
            co_return tapped&& left.empty();
        }

        // The controller makes the next button glow; a child follows the glow.
        int pick = 0;
        // The lambda writes pick by reference; both locals live in this coroutine's frame, which
        // lasts through the wait.
        co_await steps_->waitFor(
            [this, &open, &pick] {
                for (int a : open)
                    if (Object* b = scene().find(washActions::buttonName(a)))
                        if (auto* anim = b->getComponent<engine::Animator>();
                            anim && anim->isInState("Glow")) {
                            pick = a;
                            return true;
                        }
                return Aborted();
            },
            kGlowWait);
        if (Aborted()) co_return false;
        // Nothing glowed in time, so the lowest open code is taken: {3, 5} gives 3.
        if (!pick) pick = open.front();
        co_await DoAction(pick);
        if (Aborted()) co_return false;
        // DoAction() returns no result, so the stars decide. An action that falls short goes into
        // left, which keeps the loop from choosing it again until the deadline.
        if (stars(*wash_, pick) < kFullStars) {
            left.insert(pick);
            givenUp += washActions::code(pick) + ",";
            log().warning("autoplay: action " + washActions::code(pick) + " left at " +
                          std::to_string(stars(*wash_, pick)) + " stars");
        }
    }
    co_return false;
}

// Returns early, with the stars untouched, when the scene lacks the tool or the button or when the
// tap doesn't bring the tool out. PlayBay() then sees too few stars and gives the action up.
Sequence AutoPlayer::DoAction(int action) {
    std::optional<ToolJob> job = toolJob(engine(), action);
    const std::string code = washActions::code(action);
    if (!job) {
        log().warning("autoplay: the scene has no tool for action " + code);
        co_return;
    }
    Object* button = scene().find(washActions::buttonName(action));
    if (!button) {
        log().warning(std::string("autoplay: no button ") + washActions::buttonName(action));
        co_return;
    }
    log().info(std::string("autoplay: action ") + code + ", the " + job->tool);
    if (!co_await steps_->tapObject(button, job->shown, 3)) co_return;
    if (job->kind == ToolJob::Kind::Watch)
        co_await WatchTool(action);
    else
        co_await DragTool(std::move(*job), action);
}

// --- tools ----------------------------------------------------------------------

void AutoPlayer::Steer(Vec3 probe, Vec3 target) {
    // The finger is moved by the error between probe and target, not to the target itself, because
    // the tool's working point may lie away from the fingertip. A step is the share fingerGain *
    // dt of the error, at most all of it, and no longer than fingerSpeed * dt. With a gain of 8, a
    // speed of 10 and dt 0.02, an error of 2 asks for 0.32 and is cut to 0.2.
    Vec3 error{target.x - probe.x, target.y - probe.y, 0};
    const float dt = std::max(time().deltaTime, 1e-4f);
    Vec3 step = error * std::min(1.f, fingerGain * dt);
    const float most = fingerSpeed * dt;
    if (step.length() > most) step = step.normalized() * most;
    Vec3 to = finger().position() + step;
    // The finger stays on the glass.
    if (const engine::Camera* cam = engine::Camera::main(engine())) {
        const engine::Rect view = cam->worldRect();
        to.x = std::clamp(to.x, view.x + 0.05f, view.xMax() - 0.05f);
        to.y = std::clamp(to.y, view.y + 0.05f, view.yMax() - 0.05f);
    }
    finger().moveTo(to);
}

Sequence AutoPlayer::DragTool(ToolJob job, int action) {
    // Each round picks the nearest piece not yet tried, presses the finger down if it is up and
    // lets Reach() work on the piece. However the loop ends, the finger is lifted after it, so the
    // next tap starts from a released finger.
    const double deadline = Now() + actionTimeLimit;
    std::set<std::string> tried;  // targets that outlasted their dwell this round
    double emptySince = -1;
    auto probe = [this, &job] { return job.probe ? job.probe() : finger().position(); };
    while (!Aborted() && Now() < deadline && stars(*wash_, action) < kFullStars && job.shown()) {
        if (job.busy && job.busy()) {
            // Once lifted, the finger takes hold of the tool afresh when the busy spell is over.
            if (job.liftWhileBusy) finger().lift();
            co_await engine::NextFrame();
            continue;
        }
        std::vector<RobotTarget> targets = job.targets();
        std::erase_if(targets, [&tried](const RobotTarget& t) { return tried.count(t.name); });
        // If A and B are both in tried, nothing is left to choose, and clearing tried brings both
        // back. If the job had no targets at all, the next pass finds tried empty and goes to the
        // wait below, so this continue can't repeat without yielding.
        if (targets.empty() && !tried.empty()) {
            tried.clear();  // another round over the stubborn ones
            continue;
        }
        if (targets.empty()) {
            // The last pieces may still be fading out.
            if (emptySince < 0) emptySince = Now();
            // Five seconds in a row without a piece end the action; emptySince goes back to -1 as
            // soon as one turns up.
            if (Now() - emptySince > 5) break;
            co_await engine::Wait(0.1);
            continue;
        }
        emptySince = -1;

        const Vec3 from = probe();
        const RobotTarget& nearest = *std::min_element(
            targets.begin(), targets.end(), [from](const RobotTarget& a, const RobotTarget& b) {
                return Vec3::distance(a.position, from) < Vec3::distance(b.position, from);
            });
        const RobotTarget target = nearest;

        if (!finger().down()) {
            std::optional<Vec3> grab = job.grab ? finger().grabPoint(*job.grab) : std::nullopt;
            // No point to take hold of the tool right now: try again shortly, until the loop's own
            // limits end it.
            if (!grab) {
                co_await engine::Wait(0.1);
                continue;
            }
            finger().press(*grab);
            co_await engine::NextFrame();
            // The press and the first move fall in separate frames. The kick points from the probe
            // to the target, or straight up when they nearly coincide and there is no direction to
            // normalise.
            Vec3 way = target.position - from;
            way.z = 0;
            finger().moveTo(*grab +
                            (way.length() > 1e-3f ? way.normalized() : Vec3{0, 1, 0}) * kDragKick);
            co_await engine::NextFrame();
        }
        if (!co_await Reach(job, target, action)) tried.insert(target.name);
    }
    finger().lift();
    co_await engine::NextFrame();
}

// Keeps the tool on one piece until it leaves the job's target list. False means only that travel
// time and dwell ran out, for a dwell of 2 after 5 seconds, and makes DragTool() put the piece
// aside for this round. Every other way out returns true, including an abort or a lifted finger,
// and the caller's loop checks what to do next.
engine::Task<bool> AutoPlayer::Reach(const ToolJob& job, const RobotTarget& target, int action) {
    const double start = Now();
    // Where on the piece to aim, kept relative to it in case the car moves.
    Vec3 aim{};
    // Without a prefix, an object or an aim point the offset stays zero. A piece at x 4 with its
    // aim point at 4.5 gives 0.5; when the piece has moved to 6, the goal is 6.5.
    if (job.hitPrefix && target.object)
        if (auto p = finger().aimPoint(*target.object, job.hitPrefix))
            aim = *p - target.object->transform().position();
    while (!Aborted() && job.shown() && stars(*wash_, action) < kFullStars && finger().down()) {
        if (job.busy && job.busy()) co_return true;  // the tool took over
        // Fetched every frame and matched by name, since pieces move and vanish while the tool
        // works.
        std::vector<RobotTarget> now = job.targets();
        auto it = std::find_if(now.begin(), now.end(),
                               [&target](const RobotTarget& t) { return t.name == target.name; });
        if (it == now.end()) co_return true;  // done with this piece
        if (Now() - start > kTravelSeconds + job.dwell) co_return false;
        const Vec3 goal = it->position + aim;
        const Vec3 probe = job.probe ? job.probe() : finger().position();
        const Vec3 error = goal - probe;
        // Within job.reach the finger rests and lets the dwell do its work; depth is left out of
        // the distance.
        if (engine::Vec2{error.x, error.y}.length() > job.reach) Steer(probe, goal);
        co_await engine::NextFrame();
    }
    co_return true;
}

// Nothing is dragged here. If the wait runs out first, PlayBay() notices from the stars.
Sequence AutoPlayer::WatchTool(int action) {
    // The rotating brush sweeps by itself; its stars come with its running time.
    co_await steps_->waitFor(
        [this, action] { return Aborted() || stars(*wash_, action) >= kFullStars; }, 25);
}

// --- the end of a wash and the way to the next ----------------------------------

Sequence AutoPlayer::DriveOut() {
    // bTestDrive frames the whole drive-out: it is awaited to become true here and false again at
    // the end.
    co_await steps_->waitFor([this] { return Aborted() || MoveVehicle::bTestDrive; }, 10);
    if (Aborted()) co_return;
    // Not a failure: Wash() still counts this wash as done.
    if (!MoveVehicle::bTestDrive) {
        log().info("autoplay: this wash has no drive-out");
        co_return;
    }
    co_await steps_->waitFor([this] { return Aborted() || steps_->shown("btnGasPedal"); }, 15,
                             "the gas pedal");
    if (Object* pedal = scene().find("btnGasPedal")) {
        const Vec3 p = pedal->transform().position();
        // Holds back until a touch at the pedal's place would land on the pedal itself rather than
        // on something else.
        co_await steps_->waitFor(
            [this, pedal] {
                return Aborted() || finger().lands(pedal->transform().position(), *pedal);
            },
            3);
        finger().press(p);
        co_await engine::WaitRealtime(pedalSeconds);
        finger().lift();
    }
    co_await steps_->waitFor([this] { return Aborted() || !MoveVehicle::bTestDrive; }, 120,
                             "the end of the drive-out");
}

Sequence AutoPlayer::GoHome() {
    co_await engine::Wait(2);
    if (Object* home = scene().find("btnHome")) {
        // A changed load count is the sign that the tap worked, so it is noted before tapping.
        const int load = steps_->sceneLoads();
        co_await steps_->tapObject(
            home, [this, load] { return steps_->sceneLoads() != load; }, 5);
    }
}

Sequence AutoPlayer::PickCar() {
    // A child taps the car in the middle of the carousel.
    co_await engine::Wait(2);
    // Taps the middle again and again until a scene load is counted or ten seconds pass. After a
    // timeout Play() has already marked this load as handled, so the robot stays idle until
    // another scene loads.
    const int load = steps_->sceneLoads();
    const double deadline = Now() + 10;
    while (steps_->sceneLoads() == load && Now() < deadline) {
        co_await finger().tap({0, 0, 0});
        co_await engine::Wait(2);
    }
}
