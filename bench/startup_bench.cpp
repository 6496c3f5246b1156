// How long the game takes from process start to its first frame on screen,
// against a bare SDL2 program (startup_bare, bench/startup/bare_window.cpp)
// that opens the same window and presents one cleared frame. Both run as
// child processes on the same display, taking turns; a run ends when the
// child writes the renderer's first-frame line to stderr. Without a display
// the bench runs itself under a virtual one, which, as a desktop's display
// server, does not start over each time its last program leaves (Xvfb does
// unless told not to: whichever program came after the other then met a
// server still starting over, 10 to 15 ms of the one's start and not the
// other's). Which of the two goes first alternates from round to round.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 8;  // an even number, so each goes first as often

// Milliseconds from fork to the first-frame line; negative when it never came.
double timeToFirstFrame(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDERR_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    double ms = -1;
    std::string text;
    char buf[4096];
    pollfd fd{out[0], POLLIN, 0};
    // Read everything, so the child never blocks on a full pipe.
    while (poll(&fd, 1, 20000) > 0) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, size_t(n));
        if (ms < 0 && text.find(engine::Renderer::kFirstFrameLine) != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0)
        std::fprintf(stderr, "startup_bench: %s gave no first frame:\n%s\n", args[0].c_str(),
                     text.c_str());
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main() {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("STARTUP_BENCH_XVFB")) {
        setenv("STARTUP_BENCH_XVFB", "1", 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1920x1080x24 -noreset", self.c_str(),
               nullptr);
        std::fprintf(stderr, "startup_bench: no display and no xvfb-run\n");
        return 1;
    }
    const fs::path game = self.parent_path() / "carwash";
    const fs::path bare = self.parent_path() / "startup_bare";
    const fs::path data =
        fs::temp_directory_path() / ("carwash-startup-" + std::to_string(getpid()));
    const std::vector<std::string> gameRun = {game.string(), "--data-dir", data.string(),
                                              "--frames", "1"};
    const std::vector<std::string> bareRun = {bare.string()};
    std::vector<double> gameMs, bareMs;
    bool ok = true;
    // One untimed run of each warms the file cache; then they take turns.
    for (int run = -1; run < kRuns && ok; ++run) {
        std::error_code ec;
        fs::remove_all(data, ec);  // every run is a first start
        double g = 0, b = 0;
        if (run % 2 == 0) {
            g = timeToFirstFrame(gameRun);
            b = timeToFirstFrame(bareRun);
        } else {
            b = timeToFirstFrame(bareRun);
            g = timeToFirstFrame(gameRun);
        }
        ok = g > 0 && b > 0;
        if (run >= 0) {
            gameMs.push_back(g);
            bareMs.push_back(b);
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
    if (!ok) return 1;
    const double g = median(gameMs), b = median(bareMs);
    std::printf("BENCH startup.first_frame_ms %.1f ms\n", g);
    std::printf("BENCH startup.bare_sdl2_first_frame_ms %.1f ms\n", b);
    std::printf("BENCH startup.first_frame_ratio %.3f x\n", g / b);
    return 0;
}
