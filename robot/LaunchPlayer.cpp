#include "robot/LaunchPlayer.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "robot/AutoPlayer.h"
#include "wash/SelectCar.h"

using engine::Object;
using engine::Sequence;
using engine::Vec3;

namespace {
// The carousel's middle in the world, and how far a swipe pulls it.
const Vec3 kCarouselMiddle{0, -0.9f, 0};
constexpr float kSwipeLength = 6.5f;
constexpr int kSwipeFrames = 15;
// Held still before the lift, so the cars glide to a stop instead of flying on.
constexpr int kHoldFrames = 12;
}  // namespace

LaunchPlayer& LaunchPlayer::addTo(engine::Engine& e) {
    Object& o = e.scene().createObject("LaunchPlayer");
    e.scene().keepAcrossLoads(o);
    return o.addComponent<LaunchPlayer>();
}

void LaunchPlayer::awake() {
    finger_.emplace(engine());
    listener_ = scenes().onSceneLoaded([this](const std::string&) { ++sceneLoads_; });
}

void LaunchPlayer::start() {
    startSequence(Play(), "Play");
}

void LaunchPlayer::onDestroy() {
    if (listener_) scenes().removeSceneLoaded(listener_);
    listener_ = 0;
}

bool LaunchPlayer::Shown(const char* path) const {
    Object* o = scene().find(path);
    return o && o->activeInHierarchy();
}

bool LaunchPlayer::Blocked() const {
    Object* block = scene().find("BlockAll");
    auto* group = block ? block->getComponent<engine::CanvasGroup>() : nullptr;
    return group && group->blocksRaycasts;
}

// Made outside any co_await (see AutoPlayer::WaitFor: GCC 12 and capturing lambdas).
engine::UntilWait LaunchPlayer::WaitFor(std::function<bool()> pred, float seconds) const {
    const double until = time().time + seconds;
    return engine::Until(
        [this, pred = std::move(pred), until] { return pred() || time().time >= until; });
}

Sequence LaunchPlayer::Play() {
    int handled = -1;
    while (true) {
        co_await engine::NextFrame();
        if (handled == sceneLoads_) continue;
        handled = sceneLoads_;
        const std::string& scene = scenes().activeSceneName();
        if (scene == "Intro") {
            co_await AcceptNotice();
        } else if (scene == "MainScene") {
            co_await Home();
        } else if (scene == "Main_Selection") {
            co_await Hub();
        } else if (scene == "SelectCar") {
            co_await CarSelection();
        } else if (scene == "Balloons") {
            co_await BalloonGame();
        } else if (scene == "Main_Menu") {
            co_await Garage();
        }
    }
}

Sequence LaunchPlayer::TapUntilLeft(const char* path, float limit) {
    const int load = sceneLoads_;
    const double deadline = time().time + limit;
    while (sceneLoads_ == load && time().time < deadline) {
        Object* target = scene().find(path);
        if (target && !Blocked() && finger_->lands(target->transform().position(), *target)) {
            log().info(std::string("autoplay: tap ") + target->name());
            co_await finger_->tap(target->transform().position());
            co_await WaitFor([this, load] { return sceneLoads_ != load; }, 1.5f);
        } else {
            co_await engine::Wait(0.1);
        }
    }
}

Sequence LaunchPlayer::AcceptNotice() {
    // Accepted on an earlier start, the notice never shows and the bar runs.
    co_await WaitFor([this] { return Shown("PPPanel/Window/btnAccept"); }, 1);
    if (!Shown("PPPanel/Window/btnAccept")) co_return;
    co_await engine::Wait(0.5);
    if (Object* accept = scene().find("PPPanel/Window/btnAccept")) {
        log().info("autoplay: tap btnAccept");
        co_await finger_->tap(accept->transform().position());
    }
}

Sequence LaunchPlayer::Home() {
    co_await engine::Wait(1);
    co_await TapUntilLeft("btnPlay", 10);
}

Sequence LaunchPlayer::Hub() {
    co_await engine::Wait(0.5);
    co_await CollectReward();
    if (Shown("RateUs/Window/btnLater")) {
        if (Object* later = scene().find("RateUs/Window/btnLater"))
            co_await finger_->tap(later->transform().position());
        co_await engine::Wait(0.3);
    }
    // One balloon game and one drive on the way, then the car wash.
    const int load = sceneLoads_;
    if (!balloonsPlayed_)
        co_await TapUntilLeft("btnBalloons", 10);
    else if (!garageVisited_)
        co_await TapUntilLeft("btnHillDrive", 10);
    if (sceneLoads_ != load) co_return;
    co_await TapUntilLeft("btnCarWash", 10);
}

Sequence LaunchPlayer::CollectReward() {
    static constexpr const char* kCollect = "DailyReward/AnimationHolder/Body/btnCollect";
    static constexpr const char* kClose = "DailyReward/AnimationHolder/Body/btnClose";
    // A due reward's calendar comes down a moment after the hub opens.
    auto onScreen = [this](const char* path) {
        Object* o = scene().find(path);
        return o && o->activeInHierarchy() && finger_->lands(o->transform().position(), *o);
    };
    co_await WaitFor([onScreen] { return onScreen(kCollect); }, 2);
    if (!onScreen(kCollect)) co_return;
    co_await engine::Wait(0.6);  // until it has settled
    if (Object* collect = scene().find(kCollect)) {
        log().info("autoplay: tap btnCollect");
        co_await finger_->tap(collect->transform().position());
    }
    // The coins count up and the calendar goes; on the sixth day it waits for its close button.
    co_await WaitFor([this] { return !Shown("DailyReward/Dim"); }, 3);
    if (!Shown("DailyReward/Dim")) co_return;
    if (Object* close = scene().find(kClose)) co_await finger_->tap(close->transform().position());
    co_await WaitFor([this] { return !Shown("DailyReward/Dim"); }, 2);
}

Sequence LaunchPlayer::BalloonGame() {
    // The balloon robot plays; the result panel is filled when the plane has landed.
    balloonsPlayed_ = true;
    const int load = sceneLoads_;
    co_await WaitFor(
        [this, load] {
            return sceneLoads_ != load || Shown("GameOver/Window/currentObj") ||
                   Shown("GameOver/Window/bestObj");
        },
        120);
    if (sceneLoads_ != load) co_return;
    co_await engine::Wait(1.5);  // a look at the result
    co_await TapUntilLeft("GameOver/Window/btnHome", 10);
}

Sequence LaunchPlayer::CarSelection() {
    co_await engine::NextFrame();  // the screen has credited the last wash
    if (SelectCar* select = SelectCar::instance.get())
        if (select->total_star) log().info(kCoinsLine + select->total_star->text);
    // One whole road from launch to the coins, then the demo rests on them.
    if (++carSelectionVisits_ > 1) {
        for (AutoPlayer* washer : scene().findObjectsOfType<AutoPlayer>(true))
            washer->playOn = false;
        co_return;
    }
    co_await WaitFor([this] { return !Blocked(); }, 3);
    co_await Swipe();
}

Sequence LaunchPlayer::Swipe() {
    const Vec3 from = kCarouselMiddle + Vec3{kSwipeLength * 0.5f, 0, 0};
    if (!finger_->press(from)) co_return;
    co_await engine::NextFrame();
    for (int i = 1; i <= kSwipeFrames; ++i) {
        finger_->moveTo(from - Vec3{kSwipeLength * float(i) / kSwipeFrames, 0, 0});
        co_await engine::NextFrame();
    }
    for (int i = 0; i < kHoldFrames; ++i) co_await engine::NextFrame();
    finger_->lift();
    ++swipes;
    log().info("autoplay: swipe the cars");
}
