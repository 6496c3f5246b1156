#include "drive/GarageCoins.h"

#include <string>

#include "platform/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

void GarageCoins::start() {
    shown_ = prefs().getInt("Coins", 0);
}

void GarageCoins::lateUpdate() {
    const int coins = prefs().getInt("Coins", 0);
    if (coins == shown_) return;
    // Spending shows through the menus that spend; only a rise is heard.
    if (coins > shown_ && coinSound) coinSound->play();
    shown_ = coins;
    if (counter) counter->text = std::to_string(coins);
}
