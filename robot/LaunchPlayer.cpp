#include "robot/LaunchPlayer.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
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
    steps_ = std::make_shared<RobotSteps>(*this, "autoplay");
}

void LaunchPlayer::start() {
    startSequence(Play(), "Play");
}

void LaunchPlayer::onDestroy() {
    steps_.reset();
}

Sequence LaunchPlayer::Play() {
    int handled = -1;
    while (true) {
        co_await engine::NextFrame();
        if (handled == steps_->sceneLoads()) continue;
        handled = steps_->sceneLoads();
        const std::string& scene = scenes().activeSceneName();
        if (scene == "Intro") {
            co_await AcceptNotice();
        } else if (scene == "MainScene") {
            co_await Home();
        } else if (scene == "Main_Selection") {
            co_await Hub();
        } else if (scene == "SelectCar") {
            co_await CarSelection();
        }
    }
}

engine::Task<bool> LaunchPlayer::TapUntilLeft(const char* path, float limit) {
    const int load = steps_->sceneLoads();
    co_return co_await steps_->tapPath(
        path, [this, load] { return steps_->sceneLoads() != load; }, limit, 1.5f);
}

Sequence LaunchPlayer::AcceptNotice() {
    // Accepted on an earlier start, the notice never shows and the bar runs.
    if (!co_await steps_->waitFor([this] { return steps_->shown("PPPanel/Window/btnAccept"); }, 1))
        co_return;
    co_await engine::Wait(0.5);
    if (Object* accept = scene().find("PPPanel/Window/btnAccept")) {
        steps_->say("tap btnAccept");
        co_await steps_->finger().tap(accept->transform().position());
    }
}

Sequence LaunchPlayer::Home() {
    co_await engine::Wait(1);
    co_await TapUntilLeft("btnPlay", 10);
}

Sequence LaunchPlayer::Hub() {
    co_await engine::Wait(0.5);
    if (steps_->shown("RateUs/Window/btnLater")) {
        if (Object* later = scene().find("RateUs/Window/btnLater"))
            co_await steps_->finger().tap(later->transform().position());
        co_await engine::Wait(0.3);
    }
    co_await TapUntilLeft("btnCarWash", 10);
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
    co_await steps_->waitFor([this] { return !steps_->blocked(); }, 3, "the cars to take touches");
    co_await Swipe();
}

Sequence LaunchPlayer::Swipe() {
    const Vec3 from = kCarouselMiddle + Vec3{kSwipeLength * 0.5f, 0, 0};
    std::vector<Vec3> path{from, from - Vec3{kSwipeLength, 0, 0}};
    if (!co_await steps_->finger().drag(std::move(path), kSwipeFrames, kHoldFrames)) co_return;
    ++swipes;
    log().info("autoplay: swipe the cars");
}
