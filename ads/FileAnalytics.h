#pragma once
// Our analytics backend: every event is one line, its name and the local
// time, appended to "analytics.log" in the data folder. No identifier, no
// device detail and nothing personal is written, and nothing is sent
// anywhere. Without a data folder the lines stay in memory.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ads/Analytics.h"
#include "ads/Worker.h"
#include "platform/DateTime.h"

namespace ads {

class FileAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.log";

    // dataDir empty: memory only. clock gives the time written with each event.
    FileAnalytics(std::filesystem::path dataDir, std::function<engine::DateTime()> clock);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void checkDependencies(std::function<void(DependencyStatus)> done) override;
    void setCollectionEnabled(bool on) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void setSessionTimeout(int seconds) override;
    void logEvent(const std::string& name) override;
    bool firstOpen() const override;

    // Every line recorded in this run, oldest first.
    std::vector<std::string> lines() const;
    bool collectionEnabled() const;
    std::string userProperty(const std::string& name) const;
    int sessionTimeout() const;
    void waitIdle() { worker_.waitIdle(); }

private:
    DependencyStatus check();

    const std::filesystem::path file_;  // empty: memory only
    const std::function<engine::DateTime()> clock_;
    const bool firstOpen_;

    mutable std::mutex mutex_;  // guards what follows
    bool collection_ = true;
    int sessionTimeout_ = 1800;
    std::map<std::string, std::string> properties_;
    std::vector<std::string> lines_;

    Worker worker_;  // last: its thread ends before the rest goes
};

}  // namespace ads
