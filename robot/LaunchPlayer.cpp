#include "robot/LaunchPlayer.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Text.h"
#include "robot/AutoPlayer.h"
#include "robot/PairsPlayer.h"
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
// The garage's road: play, an owned car, an owned level, one engine step
// when the coins reach its price, start.
constexpr int kMaxSteps = 30;  // picker steps before it stops looking for an owned item
constexpr const char* kCoins = "Canvas/TopBar/Coins/CoinPlate/CoinsTXT";
constexpr const char* kEnginePrice = "Canvas/Upgrade/Engine/PriceTag/PriceTXT";

int shownNumber(const engine::Scene& scene, const char* path) {
    Object* o = scene.find(path);
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? std::atoi(text->text.c_str()) : 0;
}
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
        } else if (scene == "Main_Selection" || scene == "Mini_GamesSelection") {
            co_await Hub();
        } else if (scene == "SelectCar") {
            co_await CarSelection();
        } else if (scene == "Balloons") {
            co_await BalloonGame();
        } else if (scene == "Main") {  // the pairs game's menu
            co_await TapUntilLeft("PlayButton", 10);
        } else if (scene == "Missions") {
            co_await TapUntilLeft("Mission-1", 10);
        } else if (scene == "Levels") {
            co_await PairsLevels();
        } else if (scene == "Game" && pairsLevelChosen_) {
            co_await PairsBoard();
        } else if (scene == "Main_Menu") {
            co_await Garage();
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
    co_await CollectReward();
    if (steps_->shown("RateUs/Window/btnLater")) {
        if (Object* later = scene().find("RateUs/Window/btnLater"))
            co_await steps_->finger().tap(later->transform().position());
        co_await engine::Wait(0.3);
    }
    // One balloon game, one pairs level and one drive on the way, then the car wash.
    if (!balloonsPlayed_ && co_await TapUntilLeft("btnBalloons", 10)) co_return;
    if (!pairsPlayed_) {
        pairsPlayed_ = true;
        if (co_await TapUntilLeft("btnPairs", 10)) co_return;
    }
    if (!garageVisited_ && co_await TapUntilLeft("btnHillDrive", 10)) co_return;
    co_await TapUntilLeft("btnCarWash", 10);
}

Sequence LaunchPlayer::CollectReward() {
    static constexpr const char* kCollect = "DailyReward/AnimationHolder/Body/btnCollect";
    static constexpr const char* kClose = "DailyReward/AnimationHolder/Body/btnClose";
    // A due reward's calendar comes down a moment after the hub opens.
    auto onScreen = [this](const char* path) {
        Object* o = scene().find(path);
        return o && o->activeInHierarchy() && steps_->finger().lands(o->transform().position(), *o);
    };
    if (!co_await steps_->waitFor([onScreen] { return onScreen(kCollect); }, 2)) co_return;
    co_await engine::Wait(0.6);  // until it has settled
    if (Object* collect = scene().find(kCollect)) {
        steps_->say("tap btnCollect");
        co_await steps_->finger().tap(collect->transform().position());
    }
    // The coins count up and the calendar goes; on the sixth day it waits for its close button.
    if (co_await steps_->waitFor([this] { return !steps_->shown("DailyReward/Dim"); }, 3))
        co_return;
    if (Object* close = scene().find(kClose))
        co_await steps_->finger().tap(close->transform().position());
    co_await steps_->waitFor([this] { return !steps_->shown("DailyReward/Dim"); }, 2,
                             "the reward calendar to close");
}

Sequence LaunchPlayer::BalloonGame() {
    // The balloon robot plays; the result panel is filled when the plane has landed.
    balloonsPlayed_ = true;
    const int load = steps_->sceneLoads();
    co_await steps_->waitFor(
        [this, load] {
            return steps_->sceneLoads() != load || steps_->shown("GameOver/Window/currentObj") ||
                   steps_->shown("GameOver/Window/bestObj");
        },
        120, "the balloon game's result");
    if (steps_->sceneLoads() != load) co_return;
    co_await engine::Wait(1.5);  // a look at the result
    co_await TapUntilLeft("GameOver/Window/btnHome", 10);
}

Sequence LaunchPlayer::PairsLevels() {
    co_await engine::Wait(0.5);  // a look at the stars
    if (!pairsLevelWon_) {
        pairsLevelChosen_ = true;
        co_await TapUntilLeft("Level-1", 10);
    } else {
        co_await TapUntilLeft("HomeButton", 10);
    }
}

Sequence LaunchPlayer::PairsBoard() {
    // The pairs robot plays the level; this one takes the way back from its win dialog.
    pairsLevelChosen_ = false;
    const engine::Handle<PairsPlayer> player = scene().findObjectOfType<PairsPlayer>();
    const int done = player ? player->levelsDone : 0;
    if (player) {
        player->playOn = false;
        const int load = steps_->sceneLoads();
        // By reference: GCC 12 destroys a handle copied into a lambda inside a
        // co_await twice (see RobotSteps::waitFor).
        co_await steps_->waitFor(
            [this, &player, done, load] {
                return !player || player->levelsDone > done || steps_->sceneLoads() != load;
            },
            120, "the pairs level to be won");
    }
    if (!player || player->levelsDone == done) {
        log().warning("autoplay: the pairs level was not won; back to the level table");
        co_await TapUntilLeft("MenuButton", 10);
        co_return;
    }
    pairsLevelWon_ = true;
    co_await engine::Wait(2.5);  // the stars come one by one
    co_await TapUntilLeft("WinDialog/Content/WinDialogMenuButton", 10);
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

engine::Task<bool> LaunchPlayer::PickOwned(const char* picker, const char* next) {
    // Paths made before any co_await: GCC 12 may destroy temporaries of a
    // co_await expression twice (see AutoPlayer::WaitFor).
    const std::string lock = std::string(picker) + "/Lock";
    const std::string prev = std::string(picker) + "/btnPrev";
    const std::string choose = std::string(picker) + "/btnSelect";
    // A lock over the shown item means it is not ours yet: back toward the first, which is.
    for (int i = 0; i < kMaxSteps && steps_->shown(lock); ++i)
        if (!co_await steps_->tapPath(
                prev, [] { return true; }, 3, 0.3f))
            co_return false;
    co_return co_await steps_->tapPath(
        choose, [this, next] { return steps_->shown(next); }, 5);
}

Sequence LaunchPlayer::Garage() {
    // Entered from the hub, the menu loads itself once more: the road starts on that load.
    const int load = steps_->sceneLoads();
    if (co_await steps_->waitFor([this, load] { return steps_->sceneLoads() != load; }, 0.5))
        co_return;
    if (garageVisited_) co_return;
    garageVisited_ = true;
    co_await engine::Wait(0.5);  // a look at the demo car
    if (!co_await steps_->tapPath(
            "Canvas/MainMenu/btnPlay", [this] { return steps_->shown("Canvas/CarPicker"); }, 5))
        co_return;
    if (!co_await PickOwned("Canvas/CarPicker", "Canvas/LevelPicker")) co_return;
    if (!co_await PickOwned("Canvas/LevelPicker", "Canvas/Upgrade")) co_return;
    const int coins = shownNumber(scene(), kCoins);
    const int price = shownNumber(scene(), kEnginePrice);
    int bought = 0;
    if (price > 0 && coins >= price) {
        // Bought when the counter goes down.
        co_await steps_->tapPath(
            "Canvas/Upgrade/Engine/btnBuy",
            [this, coins] { return shownNumber(scene(), kCoins) < coins; }, 5);
        bought = coins - shownNumber(scene(), kCoins);
    }
    steps_->say(std::string("garage car=") + std::to_string(prefs().getInt("SelectedCar")) +
                " level=" + std::to_string(prefs().getInt("SelectedLevel")) +
                " bought=" + std::to_string(bought));
    co_await TapUntilLeft("Canvas/Upgrade/btnStart", 10);
}
