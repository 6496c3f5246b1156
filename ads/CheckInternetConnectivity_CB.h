#pragma once
// A reachability probe: pings an address (a setting) through the platform
// and tells whether it answered in time and quickly. No part of the game
// calls it; the ad service's overlay asks the platform instead, which sends
// nothing.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Static.h"

class CheckInternetConnectivity_CB : public engine::Behaviour<CheckInternetConnectivity_CB> {
public:
    using Action = std::function<void(bool reachable, CheckInternetConnectivity_CB& probe)>;

    inline static engine::Static<engine::Handle<CheckInternetConnectivity_CB>> _instance;
    float timeOut = 1;   // seconds of real time
    float tempTime = 0;  // seconds spent in the current probe
    bool busy = false;
    std::string address = "8.8.8.8";  // probed by CheckInternetConnection

    static constexpr int kSlowPingMs = 120;  // a ping this slow counts as no connection

    void awake() override;
    // Ignored while a probe runs.
    void CheckInternetConnection(Action action);
    void CheckPing(const std::string& pingAddress, Action action);

private:
    engine::Sequence Probe(std::string pingAddress, Action action, bool guarded);
};
