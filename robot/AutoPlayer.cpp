#include "robot/AutoPlayer.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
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

AutoPlayer& AutoPlayer::addTo(engine::Engine& e) {
    Object& o = e.scene().createObject("AutoPlayer");
    e.scene().keepAcrossLoads(o);
    return o.addComponent<AutoPlayer>();
}

int AutoPlayer::stars(const Gameplay& g, int action) {
    return action >= 1 && action <= 11 ? g.*kStarFields[action - 1] : 0;
}

void AutoPlayer::awake() {
    finger_.emplace(engine());
    listener_ = scenes().onSceneLoaded([this](const std::string&) { ++sceneLoads_; });
}

void AutoPlayer::start() {
    startSequence(Play(), "Play");
}

void AutoPlayer::onDestroy() {
    if (listener_) scenes().removeSceneLoaded(listener_);
    listener_ = 0;
}

double AutoPlayer::Now() const {
    return time().time;
}

bool AutoPlayer::Aborted() const {
    return sceneLoads_ != washLoad_ || !wash_ || Gameplay::Instance.get() != wash_.get();
}

bool AutoPlayer::Blocked() const {
    Object* block = scene().find("BlockAll");
    auto* group = block ? block->getComponent<engine::CanvasGroup>() : nullptr;
    return group && group->blocksRaycasts;
}

bool AutoPlayer::Shown(const char* path) const {
    Object* o = scene().find(path);
    return o && o->activeInHierarchy();
}

// Not a sequence itself: GCC 12 destroys a lambda temporary in a co_await
// expression twice when its captures have destructors, so the capturing
// lambda is made here, outside any co_await.
engine::UntilWait AutoPlayer::WaitFor(std::function<bool()> pred, float seconds) const {
    const double until = Now() + seconds;
    return engine::Until(
        [this, pred = std::move(pred), until] { return pred() || Now() >= until; });
}

// --- the run ------------------------------------------------------------------

Sequence AutoPlayer::Play() {
    int handled = -1;  // the scene load the robot last played
    while (true) {
        co_await engine::NextFrame();
        if (handled == sceneLoads_) continue;
        const std::string& scene = scenes().activeSceneName();
        if (scene == "Gameplay" && Gameplay::Instance) {
            handled = sceneLoads_;
            co_await Wash();
            if (playOn && scenes().hasScene("SelectCar")) co_await GoHome();
        } else if (scene == "SelectCar" && playOn) {
            handled = sceneLoads_;
            co_await PickCar();
        }
    }
}

Sequence AutoPlayer::Wash() {
    wash_ = Gameplay::Instance;
    washLoad_ = sceneLoads_;
    givenUp.clear();
    const int car = SelectCar::ActiveItemNo - 1;
    log().info("autoplay: wash begins car=" + std::to_string(car));

    // The first row comes once the car has rolled in.
    co_await WaitFor([this] { return Aborted() || (Shown("ToolsButtonsHolder1") && !Blocked()); },
                     15);
    for (int bay = 1; bay <= 2; ++bay) {
        co_await PlayBay(bay);
        if (Aborted()) co_return;
        if (!bayOk_) {
            log().warning(std::string(kGivenUpLine) + " car=" + std::to_string(car) + " in bay " +
                          std::to_string(bay) + ", unfinished " + givenUp);
            co_return;
        }
        if (bay == 1)
            co_await WaitFor(
                [this] { return Aborted() || (Shown("ToolsButtonsHolder2") && !Blocked()); }, 20);
    }
    co_await WaitFor(
        [this] {
            return Aborted() || (wash_->TestDriveBG && wash_->TestDriveBG->activeInHierarchy());
        },
        5);
    co_await DriveOut();
    if (Aborted()) co_return;
    ++washesDone;
    log().info(std::string(kDoneLine) + " car=" + std::to_string(car) +
               " stars=" + std::to_string(SelectCar::CollectedStars));
}

Sequence AutoPlayer::PlayBay(int bay) {
    bayOk_ = false;
    const int first = bay == 1 ? 1 : 8, last = bay == 1 ? 7 : 11;
    const double deadline = Now() + bayTimeLimit;
    std::set<int> left;  // actions it tried and could not finish
    while (!Aborted() && Now() < deadline) {
        std::vector<int> open;
        for (int a = first; a <= last; ++a)
            if (!listed(wash_->RemovedToolsList, washActions::code(a)) &&
                stars(*wash_, a) < kFullStars && !left.count(a))
                open.push_back(a);

        if (open.empty()) {
            // Everything this bay keeps is done (or given up): on to "Next".
            co_await WaitFor([this] { return Aborted() || Shown("btnNext"); }, 10);
            Object* next = scene().find("btnNext");
            if (!next) co_return;
            co_await TapObject(
                next, [this] { return !Shown("btnNext"); }, 5);
            bayOk_ = tapOk_ && left.empty();
            co_return;
        }

        // The controller makes the next button glow; a child follows the glow.
        int pick = 0;
        co_await WaitFor(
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
        if (Aborted()) co_return;
        if (!pick) pick = open.front();
        co_await DoAction(pick);
        if (Aborted()) co_return;
        if (stars(*wash_, pick) < kFullStars) {
            left.insert(pick);
            givenUp += washActions::code(pick) + ",";
            log().warning("autoplay: action " + washActions::code(pick) + " left at " +
                          std::to_string(stars(*wash_, pick)) + " stars");
        }
    }
}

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
    co_await TapObject(button, job->shown, 3);
    if (!tapOk_) {
        log().warning(std::string("autoplay: the ") + job->tool + " did not come");
        co_return;
    }
    if (job->kind == ToolJob::Kind::Watch)
        co_await WatchTool(action);
    else
        co_await DragTool(std::move(*job), action);
}

Sequence AutoPlayer::TapObject(Handle<Object> target, std::function<bool()> worked, float limit) {
    tapOk_ = false;
    const double deadline = Now() + limit;
    while (!Aborted() && Now() < deadline && target) {
        const Vec3 p = target->transform().position();
        if (target->activeInHierarchy() && finger_->lands(p, *target)) {
            log().info("autoplay: tap " + target->name());
            co_await finger_->tap(p);
            co_await WaitFor(worked, 0.5f);
            if (worked()) {
                tapOk_ = true;
                co_return;
            }
        } else {
            co_await engine::Wait(0.1);  // behind the input blocker, or not yet shown
        }
    }
    tapOk_ = worked();
}

// --- tools ----------------------------------------------------------------------

void AutoPlayer::Steer(Vec3 probe, Vec3 target) {
    Vec3 error{target.x - probe.x, target.y - probe.y, 0};
    const float dt = std::max(time().deltaTime, 1e-4f);
    Vec3 step = error * std::min(1.f, fingerGain * dt);
    const float most = fingerSpeed * dt;
    if (step.length() > most) step = step.normalized() * most;
    Vec3 to = finger_->position() + step;
    // The finger stays on the glass.
    if (const engine::Camera* cam = engine::Camera::main(engine())) {
        const engine::Rect view = cam->worldRect();
        to.x = std::clamp(to.x, view.x + 0.05f, view.xMax() - 0.05f);
        to.y = std::clamp(to.y, view.y + 0.05f, view.yMax() - 0.05f);
    }
    finger_->moveTo(to);
}

Sequence AutoPlayer::DragTool(ToolJob job, int action) {
    const double deadline = Now() + actionTimeLimit;
    std::set<std::string> tried;  // targets that outlasted their dwell this round
    double emptySince = -1;
    auto probe = [this, &job] { return job.probe ? job.probe() : finger_->position(); };
    while (!Aborted() && Now() < deadline && stars(*wash_, action) < kFullStars && job.shown()) {
        if (job.busy && job.busy()) {
            if (job.liftWhileBusy) finger_->lift();
            co_await engine::NextFrame();
            continue;
        }
        std::vector<RobotTarget> targets = job.targets();
        std::erase_if(targets, [&tried](const RobotTarget& t) { return tried.count(t.name); });
        if (targets.empty() && !tried.empty()) {
            tried.clear();  // another round over the stubborn ones
            continue;
        }
        if (targets.empty()) {
            // The last pieces may still be fading out.
            if (emptySince < 0) emptySince = Now();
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

        if (!finger_->down()) {
            std::optional<Vec3> grab = job.grab ? finger_->grabPoint(*job.grab) : std::nullopt;
            if (!grab) {
                co_await engine::Wait(0.1);
                continue;
            }
            finger_->press(*grab);
            co_await engine::NextFrame();
            Vec3 way = target.position - from;
            way.z = 0;
            finger_->moveTo(*grab +
                            (way.length() > 1e-3f ? way.normalized() : Vec3{0, 1, 0}) * kDragKick);
            co_await engine::NextFrame();
        }
        co_await Reach(job, target, action);
        if (!reachOk_) tried.insert(target.name);
    }
    finger_->lift();
    co_await engine::NextFrame();
}

Sequence AutoPlayer::Reach(const ToolJob& job, const RobotTarget& target, int action) {
    reachOk_ = false;
    const double start = Now();
    // Where on the piece to aim, kept relative to it in case the car moves.
    Vec3 aim{};
    if (job.hitPrefix && target.object)
        if (auto p = finger_->aimPoint(*target.object, job.hitPrefix))
            aim = *p - target.object->transform().position();
    while (!Aborted() && job.shown() && stars(*wash_, action) < kFullStars && finger_->down()) {
        if (job.busy && job.busy()) {
            reachOk_ = true;  // the tool took over
            co_return;
        }
        std::vector<RobotTarget> now = job.targets();
        auto it = std::find_if(now.begin(), now.end(),
                               [&target](const RobotTarget& t) { return t.name == target.name; });
        if (it == now.end()) {
            reachOk_ = true;  // done with this piece
            co_return;
        }
        if (Now() - start > kTravelSeconds + job.dwell) co_return;
        const Vec3 goal = it->position + aim;
        const Vec3 probe = job.probe ? job.probe() : finger_->position();
        const Vec3 error = goal - probe;
        if (engine::Vec2{error.x, error.y}.length() > job.reach) Steer(probe, goal);
        co_await engine::NextFrame();
    }
    reachOk_ = true;
}

Sequence AutoPlayer::WatchTool(int action) {
    // The rotating brush sweeps by itself; its stars come with its running time.
    co_await WaitFor([this, action] { return Aborted() || stars(*wash_, action) >= kFullStars; },
                     25);
}

// --- the end of a wash and the way to the next ----------------------------------

Sequence AutoPlayer::DriveOut() {
    co_await WaitFor([this] { return Aborted() || MoveVehicle::bTestDrive; }, 10);
    if (Aborted()) co_return;
    if (!MoveVehicle::bTestDrive) {
        log().info("autoplay: this wash has no drive-out");
        co_return;
    }
    co_await WaitFor([this] { return Aborted() || Shown("btnGasPedal"); }, 15);
    if (Object* pedal = scene().find("btnGasPedal")) {
        const Vec3 p = pedal->transform().position();
        co_await WaitFor(
            [this, pedal] {
                return Aborted() || finger_->lands(pedal->transform().position(), *pedal);
            },
            3);
        finger_->press(p);
        co_await engine::WaitRealtime(pedalSeconds);
        finger_->lift();
    }
    co_await WaitFor([this] { return Aborted() || !MoveVehicle::bTestDrive; }, 120);
}

Sequence AutoPlayer::GoHome() {
    co_await engine::Wait(2);
    if (Object* home = scene().find("btnHome")) {
        const int load = sceneLoads_;
        co_await TapObject(
            home, [this, load] { return sceneLoads_ != load; }, 5);
    }
}

Sequence AutoPlayer::PickCar() {
    // A child taps the car in the middle of the carousel.
    co_await engine::Wait(2);
    const int load = sceneLoads_;
    const double deadline = Now() + 10;
    while (sceneLoads_ == load && Now() < deadline) {
        co_await finger_->tap({0, 0, 0});
        co_await engine::Wait(2);
    }
}
