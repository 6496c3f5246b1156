#pragma once
// The garage's ownership marker and the drive-coin purse, shared by its
// pickers, grids and upgrade screen.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Log;
class Prefs;
class Text;
}  // namespace engine

namespace garage {

inline constexpr int kOwned = 3;  // a "Car" + n or "Level" + n key holding this is owned

bool owned(const engine::Prefs& prefs, const std::string& key);
// Takes price from "Coins" when there are enough; false (and nothing taken) otherwise.
bool spend(engine::Prefs& prefs, int price);
// The "Coins" balance into text (when there is one).
void showCoins(const engine::Prefs& prefs, engine::Text* text);
// entries[index]; none, with one log line naming who, for an index the list
// has no entry for (such an item is not for sale).
std::optional<int> priceAt(engine::Log& log, const std::vector<int>& entries, int index,
                           const char* who);

}  // namespace garage
