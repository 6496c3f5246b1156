// The launch robot in the hill drive's garage: play, an owned car, an owned
// level, one engine step when the coins reach its price, start.
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "platform/ui/Text.h"
#include "robot/LaunchPlayer.h"

using engine::Object;
using engine::Sequence;

namespace {
constexpr float kLook = 0.4f;   // seconds a child looks before the next tap
constexpr int kMaxSteps = 30;   // picker steps before it gives up looking for an owned item

int shownNumber(const engine::Scene& scene, const std::string& path) {
    Object* o = scene.find(path);
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? std::atoi(text->text.c_str()) : 0;
}
}  // namespace

Sequence LaunchPlayer::TapShown(const std::string& path) {
    // Only trivial captures inside a co_await (see AutoPlayer::WaitFor).
    const char* name = path.c_str();
    co_await WaitFor([this, name] { return Shown(name); }, 2);
    Object* target = scene().find(path);
    if (!target || !target->activeInHierarchy() ||
        !finger_->lands(target->transform().position(), *target)) {
        log().warning("autoplay: garage has no " + path + " to tap");
        co_return;
    }
    log().info("autoplay: tap " + path);
    co_await finger_->tap(target->transform().position());
    co_await engine::Wait(kLook);
}

Sequence LaunchPlayer::PickOwned(const std::string& picker) {
    // A lock over the shown item means it is not ours yet: back toward the first, which is.
    for (int i = 0; i < kMaxSteps && Shown((picker + "/Lock").c_str()); ++i)
        co_await TapShown(picker + "/btnPrev");
    co_await TapShown(picker + "/btnSelect");
}

Sequence LaunchPlayer::Garage() {
    // Entered from the hub, the menu loads itself once more: the road starts on that load.
    const int load = sceneLoads_;
    co_await WaitFor([this, load] { return sceneLoads_ != load; }, 0.5);
    if (sceneLoads_ != load || garageVisited_) co_return;
    garageVisited_ = true;
    co_await engine::Wait(kLook);
    co_await TapShown("Canvas/MainMenu/btnPlay");
    co_await PickOwned("Canvas/CarPicker");
    co_await PickOwned("Canvas/LevelPicker");
    if (!Shown("Canvas/Upgrade")) {
        log().warning("autoplay: garage given up before the upgrades");
        co_return;
    }
    const int coins = shownNumber(scene(), "Canvas/TopBar/Coins/CoinPlate/CoinsTXT");
    const int price = shownNumber(scene(), "Canvas/Upgrade/Engine/PriceTag/PriceTXT");
    int bought = 0;
    if (price > 0 && coins >= price) {
        co_await TapShown("Canvas/Upgrade/Engine/btnBuy");
        bought = coins - shownNumber(scene(), "Canvas/TopBar/Coins/CoinPlate/CoinsTXT");
    }
    log().info(std::string(kGarageLine) + " car=" + std::to_string(prefs().getInt("SelectedCar")) +
               " level=" + std::to_string(prefs().getInt("SelectedLevel")) +
               " bought=" + std::to_string(bought));
    co_await TapUntilLeft("Canvas/Upgrade/btnStart", 10);
}
