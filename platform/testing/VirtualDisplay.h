#pragma once
// An X server of a test's own, for tests that open real windows: Xvfb on a
// display number it picks itself, stopped when the value goes. Without Xvfb
// ok() is false and the test says so.
#include <sys/types.h>

#include <string>

namespace engine::testing {

class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 640, int height = 480);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N", for DISPLAY

    // For DBUS_SESSION_BUS_ADDRESS beside it. A display without a session
    // bus makes SDL's windowed video start one through libdbus, which forks
    // the test; under ASan that child can hang for good on the allocator's
    // lock. A bus that is not there is given up at once.
    static constexpr const char* kNoSessionBus = "unix:path=/nonexistent/carwash-test-bus";

private:
    pid_t server_ = -1;
    std::string name_;
};

// Sets an environment variable (or unsets it: nullptr) until the value goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

}  // namespace engine::testing
