#pragma once
// The game's log: one switch for the whole run, copies to stderr, an optional
// file, and an in-memory capture that tests read.
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // The game's own on/off switch; when off, nothing is written anywhere.
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // Also append every line to this file (created or truncated).
    bool openFile(const std::string& path);
    void setEchoToStderr(bool on) { echo_ = on; }

    // Lines kept in memory for tests and the robot player.
    void setCapture(bool on) { capture_ = on; }
    const std::vector<LogLine>& captured() const { return lines_; }
    void clearCaptured() { lines_.clear(); }
    bool contains(std::string_view fragment) const;
    int count(LogLevel level) const;

private:
    bool enabled_ = true;
    bool echo_ = true;
    bool capture_ = false;
    std::FILE* file_ = nullptr;
    std::vector<LogLine> lines_;
    std::mutex mutex_;  // sound and ad callbacks may log from their own threads
};

}  // namespace engine
