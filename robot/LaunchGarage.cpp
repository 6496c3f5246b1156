// The launch robot in the hill drive's garage: play, an owned car, an owned
// level, one engine step when the coins reach its price, start.
#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "robot/LaunchPlayer.h"

using engine::Object;
using engine::Sequence;

namespace {
constexpr int kMaxSteps = 30;  // picker steps before it stops looking for an owned item
constexpr const char* kCoins = "Canvas/TopBar/Coins/CoinPlate/CoinsTXT";
constexpr const char* kEnginePrice = "Canvas/Upgrade/Engine/PriceTag/PriceTXT";

int shownNumber(const engine::Scene& scene, const char* path) {
    Object* o = scene.find(path);
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? std::atoi(text->text.c_str()) : 0;
}
}  // namespace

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
