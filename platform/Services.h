#pragma once
// Small platform services the game asks for. On the desktop, addresses open
// in the user's browser; in headless runs every request is only recorded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Network.h"

namespace engine {

class Log;

class Services {
public:
    explicit Services(Log& log) : log_(log) {}
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Opens an address outside the game. With a gate set, the gate is asked
    // first: it gets the address and the call that opens it, and calls that
    // only when it lets the address through.
    void openURL(const std::string& url);
    using URLGate = std::function<void(const std::string& url, std::function<void()> open)>;
    void vibrate() { ++vibrations; }
    void setKeepScreenOn(bool on) { keepScreenOn = on; }
    void setMultiTouch(bool on) { multiTouch = on; }
    void setQualityLevel(int level) { qualityLevel = level; }
    // The local date and time, for calendars only (game time is the engine's clock).
    DateTime localTime() const { return localClock ? localClock() : DateTime::localNow(); }
    // Whether the device has a network to reach the internet by; nothing is sent.
    bool internetReachable() const { return reachability ? reachability() : hasNetworkInterface(); }
    // A ping to address; tests put in a probe of their own, so none leaves the machine.
    std::unique_ptr<Ping> startPing(const std::string& address) const {
        return pinger ? pinger(address) : startIcmpPing(address);
    }
    // The device's memory in MB.
    int systemMemoryMB() const;

    bool launchBrowser = false;           // set by the windowed app
    std::string browser = "xdg-open";     // the program that opens an address
    std::vector<std::string> openedURLs;  // what left the game, in order
    URLGate urlGate;                      // empty: addresses open at once
    int vibrations = 0;
    bool keepScreenOn = false;
    bool multiTouch = true;
    int qualityLevel = 5;
    std::function<DateTime()> localClock;  // empty: the system clock; tests set "today"
    std::function<bool()> reachability;    // empty: the device's interfaces
    std::function<std::unique_ptr<Ping>(const std::string& address)> pinger;  // empty: ICMP
    std::function<int()> systemMemory;  // empty: the device's memory

    // Reaps the browser helpers that have ended (the engine asks every frame);
    // returns how many still run.
    int reapHelpers();

private:
    void openNow(const std::string& url);

    Log& log_;
    std::vector<int> helpers_;  // process ids
};

}  // namespace engine
