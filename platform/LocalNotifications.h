#pragma once
// Local reminders, held the way a phone's alarm service holds them: the one
// pending reminder (id, due time, text) lives in a small file of the data
// folder, so it outlasts the run. A windowed run on a desktop with a
// notification service (notify-send on the PATH) shows it when it comes due
// while the game runs; anywhere else the reminder is only kept.
//
// The game reaches it through the call contract of a native plug-in:
//
//   notifications.call("SendNotification", {"86400", "Time to play!", 42});
//   notifications.call("CancelNotification", {42});
//
// A call with an unknown method or arguments that do not fit logs one line
// and returns false, as a failing bridge call would.
#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Subsystem.h"

namespace engine {

class Engine;

struct Reminder {
    int id = 0;
    DateTime due;  // local date and time
    std::string text;
    bool operator==(const Reminder&) const = default;
};

// One argument of a bridge call: text or a 32-bit integer.
using BridgeArg = std::variant<std::string, int>;

class LocalNotifications : public Subsystem {
public:
    explicit LocalNotifications(Engine& engine);
    ~LocalNotifications() override;
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    bool call(std::string_view method, const std::vector<BridgeArg>& args);

    // The one pending reminder; a new one replaces it, whatever its id.
    void schedule(int id, long long delaySeconds, std::string text);
    // Removes the pending reminder if it has this id.
    void cancel(int id);
    const std::optional<Reminder>& pending() const { return pending_; }

    // Where the pending reminder is kept (empty when the engine stores nothing).
    const std::filesystem::path& file() const { return file_; }

    bool showOnDesktop = false;  // set by the windowed app
    std::string title;           // the heading of a shown reminder
    std::string iconPath;        // a picture beside it (optional)

    // Looks once a second of real time whether the reminder is due.
    void afterUpdate(float dt) override;

private:
    void load();
    void store();
    // The desktop's notification program, or empty when there is none.
    std::filesystem::path desktopNotifier() const;
    bool showNow(const Reminder& r);
    void reapShown();

    Engine& engine_;
    std::filesystem::path file_;
    std::optional<Reminder> pending_;
    long long runStartedAt_ = 0;  // local seconds; only reminders due after it are shown
    double nextCheck_ = 0;        // real seconds
    std::vector<pid_t> shown_;    // notifier processes still to reap
    std::filesystem::path notifier_;
    bool notifierLooked_ = false;  // the PATH is searched once a run
};

}  // namespace engine
