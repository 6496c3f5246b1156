#pragma once
// The ad service that lives for the whole run: our house ad network with
// the screen its clips play on, the analytics file in the data folder, and
// the AdsManager with its settings and its no-internet overlay. Every scene
// that may ask for a video makes sure of it; it is made once per run.
#include "platform/Engine.h"

class AdsManager;

namespace content {

AdsManager& ensureAdsManager(engine::Engine& e);

}  // namespace content
