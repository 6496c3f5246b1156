/*
 * Records analytics events as lines in a file, or in memory alone when there is no data folder.
 * Dependency checks run on worker_ and call back from there, while the setters, getters and
 * logEvent() work on the caller's thread under mutex_. The file's state at construction decides
 * whether this run is a first open.
 */
#include "ads/FileAnalytics.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace ads {

const char* nameOf(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

namespace {
// Gives fixed-width text such as "2024-03-05 07:08:09", 19 characters and the terminator, which
// fits the buffer.
std::string stamp(const engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

bool hasLines(const std::filesystem::path& file) {
    std::error_code ec;
    // On an error file_size returns the largest value of its type, which is above 0, so ec has to
    // be tested after the call. A missing file therefore counts as having no lines.
    return !file.empty() && std::filesystem::file_size(file, ec) > 0 && !ec;
}
}  // namespace

// hasLines() reads file_, so file_ must stay declared before firstOpen_: members are initialised
// in declaration order.
FileAnalytics::FileAnalytics(std::filesystem::path dataDir, std::function<engine::DateTime()> clock)
    : file_(dataDir.empty() ? std::filesystem::path() : dataDir / kFileName),
      clock_(std::move(clock)),
      firstOpen_(!hasLines(file_)) {}

DependencyStatus FileAnalytics::check() {
    if (file_.empty()) return DependencyStatus::Available;
    // Append mode creates a missing file and leaves existing content alone. The file may be empty
    // afterwards, which hasLines() still takes as a first open.
    std::ofstream out(file_, std::ios::app);
    return out ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

void FileAnalytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    worker_.post([this, done = std::move(done)] {
        // The one thing it depends on is its file; fixing means making it.
        if (!file_.empty()) {
            // The error is not looked at here: if the folder could not be made, check() fails to
            // open the file and reports that.
            std::error_code ec;
            std::filesystem::create_directories(file_.parent_path(), ec);
        }
        const DependencyStatus s = check();
        if (done) done(s);
    });
}

void FileAnalytics::checkDependencies(std::function<void(DependencyStatus)> done) {
    worker_.post([this, done = std::move(done)] {
        // Unlike checkAndFixDependencies(), this makes no folder, so a missing one gives
        // UnavailablePermission.
        const DependencyStatus s = check();
        if (done) done(s);
    });
}

void FileAnalytics::setCollectionEnabled(bool on) {
    std::lock_guard lock(mutex_);
    collection_ = on;
}

void FileAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    // Kept for this run only: a property is no event, and nothing is written about the player.
    std::lock_guard lock(mutex_);
    properties_[name] = value;
}

void FileAnalytics::setSessionTimeout(int seconds) {
    std::lock_guard lock(mutex_);
    sessionTimeout_ = seconds;
}

void FileAnalytics::logEvent(const std::string& name) {
    // A tab separates name and time and a line break ends the record, so neither may occur in the
    // name. A space passes.
    if (name.empty() || name.find_first_of("\t\r\n") != std::string::npos)
        throw std::runtime_error("an event name must be one word of one line: \"" + name + "\"");
    // The clock is called before the lock is taken, so a supplied function never runs under
    // mutex_.
    const std::string line = name + "\t" + stamp(clock_ ? clock_() : engine::DateTime::localNow());
    std::lock_guard lock(mutex_);
    if (!collection_) return;
    if (!file_.empty()) {
        std::ofstream out(file_, std::ios::app);
        // Throwing here skips the push_back, so a line whose write was seen to fail is not listed
        // by lines() either.
        if (!(out << line << '\n')) throw std::runtime_error("cannot write " + file_.string());
    }
    lines_.push_back(line);
}

bool FileAnalytics::firstOpen() const {
    // A const member needs no lock. The answer stays the same for the whole run, even after events
    // have been logged.
    return firstOpen_;
}

std::vector<std::string> FileAnalytics::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool FileAnalytics::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

std::string FileAnalytics::userProperty(const std::string& name) const {
    std::lock_guard lock(mutex_);
    // find() adds no entry for an unknown name; such a name and an empty value look the same to
    // the caller.
    auto it = properties_.find(name);
    return it == properties_.end() ? std::string() : it->second;
}

int FileAnalytics::sessionTimeout() const {
    std::lock_guard lock(mutex_);
    return sessionTimeout_;
}

}  // namespace ads
