#pragma once
// What the garage's level grid and car grid have in common: their fields as
// the scene sets them, and the choose and buy steps both take.
#include <string>
#include <vector>

#include "platform/Object.h"

namespace engine {
class Log;
class Prefs;
class Text;
}  // namespace engine

struct GridMenu {
    int id = 0;  // the item chosen (the centred one of the list, or as set)
    engine::Handle<engine::Text> CoinsTXT;
    std::vector<int> priceList;
    std::vector<engine::Handle<engine::Text>> levelTexts;
    std::vector<engine::Handle<engine::Object>> locks;  // one per item
    engine::Handle<engine::Object> shop, nextMenu, currentMenu;

protected:
    // Hides the lock of every item whose key (prefix + i) holds the marker.
    void hideOwnedLocks(const engine::Prefs& prefs, const std::string& prefix) const;
    // Stores chosen under selectedKey and goes on to the next menu.
    void choose(engine::Prefs& prefs, const char* selectedKey, int chosen) const;
    // Buys item num when the coins reach its price, or shows the shop.
    void buy(engine::Prefs& prefs, engine::Log& log, const std::string& prefix, int num) const;
};
