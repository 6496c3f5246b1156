#pragma once
// The daily reward calendar's panel, built for the screen that greets a
// returning child with it.
#include "platform/Component.h"

class DailyRewards;

namespace content {

// "DailyReward" on a canvas of its own in front of the screen: six days with
// their coins, the counter, and the collect and close buttons. It waits above
// the screen until its "IsOpen" animation brings it down.
DailyRewards& addDailyRewardPanel(engine::Engine& e);

}  // namespace content
