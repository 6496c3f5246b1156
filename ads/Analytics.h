#pragma once
// What the ad service needs of an analytics backend: a dependency check
// with a status, a switch for collection, a user property, an inactivity
// timeout and named events. The check answers from the backend's thread.
#include <functional>
#include <string>

#include "platform/Engine.h"

namespace ads {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* nameOf(DependencyStatus s);

class Analytics : public engine::Subsystem {
public:
    // The backend the app runs with (null when none was added).
    static Analytics* of(engine::Engine& e) { return e.subsystem<Analytics>(); }

    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void setCollectionEnabled(bool on) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setSessionTimeout(int seconds) = 0;
    // Throws std::runtime_error when the event cannot be recorded.
    virtual void logEvent(const std::string& name) = 0;
    // True until this device has recorded its first event.
    virtual bool firstOpen() const = 0;
};

}  // namespace ads
