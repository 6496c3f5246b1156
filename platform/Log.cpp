/*
 * Each line goes through write(), which sends it to stderr, the file and the in-memory capture,
 * each with its own switch. contains() and count() look only at captured lines, so they find
 * nothing unless capture was on when the line was written.
 */
#include "platform/Log.h"

namespace engine {

namespace {
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

Log::Log() = default;

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    // If opening fails, file_ is null and the log goes on without a file.
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Log::write(LogLevel level, std::string_view text) {
    if (!enabled_) return;
    std::lock_guard lock(mutex_);
    if (echo_) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", prefix(level), int(text.size()), text.data());
        // Flushed after each line, so the file is complete up to a crash.
        std::fflush(file_);
    }
    // Stored without the prefix; the level is kept beside the text.
    if (capture_) lines_.push_back({level, std::string(text)});
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace engine
