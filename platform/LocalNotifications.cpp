/*
 * Keeps at most one pending reminder in memory and mirrors it to a small file of three lines: id,
 * due time and text. call() checks its arguments and passes them to schedule() or cancel(), which
 * change pending_ and then store() it; the constructor loads it back. afterUpdate() compares it
 * with the local clock and hands a due one to showNow(), which starts the desktop's notifier as a
 * child process. The process ids stay in shown_ until reapShown() collects them. With an empty
 * file_ the reminder lives in memory only.
 */
#include "platform/LocalNotifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "platform/Engine.h"

extern char** environ;

namespace engine {

namespace {
constexpr long long kDay = 86400;
constexpr const char* kFileName = "reminder.txt";

// Seconds of local wall time since 1970-01-01 00:00, for due-time arithmetic.
long long localSeconds(const DateTime& t) {
    return t.dayNumber() * kDay + t.hour * 3600LL + t.minute * 60LL + t.second;
}

DateTime fromLocalSeconds(long long s) {
    long long days = s / kDay, rest = s % kDay;
    // Division truncates toward zero, so a time before 1970 needs a borrowed day: -1 gives days 0
    // and rest -1, which becomes day -1 at 23:59:59.
    if (rest < 0) rest += kDay, --days;
    DateTime t = DateTime::fromDayNumber(days);
    t.hour = int(rest / 3600);
    t.minute = int(rest % 3600 / 60);
    t.second = int(rest % 60);
    return t;
}

// A whole, non-negative number of seconds written in decimal digits only.
std::optional<long long> parseDelay(const std::string& text) {
    long long v = 0;
    // Twelve digits fit easily in a long long and leave room for schedule() to add the current
    // time without overflow.
    if (text.empty() || text.size() > 12) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is not a digit, so "12s" fails the end test. It
    // does accept a minus sign, so "-0" needs the check of its own.
    if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return v;
}

// The file holds one reminder per line field, so a line break in a text
// must not split it.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}
}  // namespace

LocalNotifications::LocalNotifications(Engine& engine) : engine_(engine) {
    if (!engine.dataDir().empty()) file_ = engine.dataDir() / kFileName;
    // Taken once at start, so that afterUpdate() can tell a reminder that came due during this run
    // from one missed earlier.
    runStartedAt_ = localSeconds(engine.services().localTime());
    load();
}

LocalNotifications::~LocalNotifications() {
    // Does not wait: a notifier that is still running is left to finish by itself.
    reapShown();
}

bool LocalNotifications::call(std::string_view method, const std::vector<BridgeArg>& args) {
    // Both helpers give null for a missing argument as well as for one of the wrong type, so a
    // single test below covers both cases.
    auto text = [&](size_t i) -> const std::string* {
        return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    };
    auto number = [&](size_t i) -> const int* {
        return i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
    };
    if (method == "SendNotification") {
        const std::string* delay = text(0);
        const std::string* message = text(1);
        const int* id = number(2);
        std::optional<long long> seconds = delay ? parseDelay(*delay) : std::nullopt;
        if (args.size() != 3 || !seconds || !message || !id) {
            engine_.log().error(
                "SendNotification takes a delay in whole seconds as text, the message and the id");
            return false;
        }
        schedule(*id, *seconds, *message);
        return true;
    }
    if (method == "CancelNotification") {
        const int* id = number(0);
        if (args.size() != 1 || !id) {
            engine_.log().error("CancelNotification takes the id");
            return false;
        }
        cancel(*id);
        return true;
    }
    engine_.log().error("notifications: no method '" + std::string(method) + "'");
    return false;
}

void LocalNotifications::schedule(int id, long long delaySeconds, std::string text) {
    const long long now = localSeconds(engine_.services().localTime());
    // Replaces whatever was pending, whatever its id. The line breaks are removed here, before the
    // text reaches memory or the file, so a reloaded reminder equals the one that was stored.
    pending_ = Reminder{id, fromLocalSeconds(now + delaySeconds), oneLine(std::move(text))};
    engine_.log().info("reminder " + std::to_string(id) + " at " + pending_->due.toText() + ": " +
                       pending_->text);
    store();
}

void LocalNotifications::cancel(int id) {
    // An id that does not match leaves both the reminder and its file untouched.
    if (!pending_ || pending_->id != id) return;
    pending_.reset();
    engine_.log().info("reminder " + std::to_string(id) + " cancelled");
    store();
}

void LocalNotifications::load() {
    if (file_.empty()) return;
    std::ifstream in(file_);
    if (!in) return;  // nothing pending
    std::string id, due, text;
    std::getline(in, id);
    std::getline(in, due);
    std::getline(in, text);
    int value = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), value);
    std::optional<DateTime> when = DateTime::parse(due);
    // The id must be a number to its last character and the due time must parse. An empty text is
    // accepted. A file that fails is deleted, so the warning does not come back on each start.
    if (ec != std::errc() || end != id.data() + id.size() || !when) {
        engine_.log().warning("the pending reminder in " + file_.string() +
                              " cannot be read; it is dropped");
        std::error_code gone;
        std::filesystem::remove(file_, gone);
        return;
    }
    pending_ = Reminder{value, *when, text};
}

void LocalNotifications::store() {
    if (file_.empty()) return;
    std::error_code ec;
    if (!pending_) {
        // No file means nothing pending, which is how load() reads it. A file that is already
        // absent is no error here.
        std::filesystem::remove(file_, ec);
        return;
    }
    // Written beside and moved over, so a crash never leaves half a reminder.
    const std::filesystem::path part = file_.string() + ".part";
    {
        // The inner block closes the stream before the rename below, so the complete file is what
        // gets moved.
        std::ofstream out(part, std::ios::trunc);
        out << pending_->id << '\n' << pending_->due.toText() << '\n' << pending_->text << '\n';
        // Buffered output may fail only when it reaches the disk, so the flush comes before the
        // test. On failure the previous file stays in place.
        if (!out.flush()) {
            engine_.log().error("cannot write the pending reminder to " + part.string());
            return;
        }
    }
    std::filesystem::rename(part, file_, ec);
    if (ec) engine_.log().error("cannot keep the pending reminder: " + ec.message());
}

void LocalNotifications::afterUpdate(float) {
    const double now = engine_.time().realtime;
    if (now < nextCheck_) return;
    // Set before the early returns below, so each of them also waits a full second.
    nextCheck_ = now + 1;
    reapShown();
    if (!pending_ || !showOnDesktop) return;
    const long long due = localSeconds(pending_->due);
    // A reminder that came due while the game was closed was missed, not late.
    if (due < runStartedAt_ || due > localSeconds(engine_.services().localTime())) return;
    // The reminder is dropped only once the notifier has started. After a failure it stays
    // pending, and the next check tries again. Storing the empty state removes the file, so the
    // next run does not load it again.
    if (showNow(*pending_)) {
        pending_.reset();
        store();
    }
}

std::filesystem::path LocalNotifications::desktopNotifier() const {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view dirs(path);
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty()) continue;  // never the working folder
        const std::filesystem::path candidate = std::filesystem::path(dir) / "notify-send";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

bool LocalNotifications::showNow(const Reminder& r) {
    // The result is remembered even when nothing was found, so a missing notifier costs one search
    // rather than one each second.
    if (!notifierLooked_) notifier_ = desktopNotifier(), notifierLooked_ = true;
    const std::filesystem::path& program = notifier_;
    if (program.empty()) return false;  // no notification service: keep it
    // Spawned directly, never through a shell; "--" ends the options, so a
    // text that begins with a dash is still only text.
    std::vector<std::string> argv{"notify-send"};
    if (!title.empty()) argv.push_back("--app-name=" + title);
    if (!iconPath.empty()) argv.insert(argv.end(), {"-i", iconPath});
    // The notifier takes a heading and a body. Without a title the text serves as both.
    argv.insert(argv.end(), {"--", title.empty() ? r.text : title, r.text});
    std::vector<char*> raw;
    // These pointers refer into argv's strings, so argv must not change from here until the spawn.
    // The null entry added below ends the list, as posix_spawn requires.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, raw.data(), environ) != 0) {
        engine_.log().warning("could not show reminder " + std::to_string(r.id));
        return false;
    }
    shown_.push_back(pid);
    engine_.log().info("reminder " + std::to_string(r.id) + " shown");
    return true;
}

void LocalNotifications::reapShown() {
    std::erase_if(shown_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the process is still running and stays listed. Its id means it has
        // ended and is now reaped, and -1 means there is nothing to wait for; both drop the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace engine
