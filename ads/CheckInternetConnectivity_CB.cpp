#include "ads/CheckInternetConnectivity_CB.h"

#include "platform/Engine.h"
#include "platform/Network.h"

void CheckInternetConnectivity_CB::awake() {
    _instance = this;
}

void CheckInternetConnectivity_CB::CheckInternetConnection(Action action) {
    if (busy) return;
    busy = true;
    startSequence(Probe(address, std::move(action), true));
}

void CheckInternetConnectivity_CB::CheckPing(const std::string& pingAddress, Action action) {
    startSequence(Probe(pingAddress, std::move(action), false));
}

engine::Sequence CheckInternetConnectivity_CB::Probe(std::string pingAddress, Action action,
                                                     bool guarded) {
    std::unique_ptr<engine::Ping> ping = engine().services().startPing(pingAddress);
    double last = time().realtime;
    while (!ping->isDone() && tempTime < timeOut) {
        co_await engine::WaitRealtime(0.05);
        // The real time waited, so a paused game cannot hold the probe open.
        tempTime += float(time().realtime - last);
        last = time().realtime;
    }
    // A ping that came back without an answer (time -1) reached nothing.
    const int ms = ping->isDone() ? ping->time() : -1;
    const bool reachable = tempTime < timeOut && ms >= 0 && ms < kSlowPingMs;
    if (guarded) busy = false;
    tempTime = 0;
    if (action) action(reachable, *this);
}
