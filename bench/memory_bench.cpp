// Peak resident memory of the game itself, run headless as a child process:
// the home screen for a few seconds, and the robot's wash of car 1. Each run
// saves its last frame, so the pictures are on the GPU and drawn as in play.
// Prints the median of three runs of each (the machine may be shared) and
// their ratio.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Peak resident MiB of one run of the game with these flags; negative on failure.
double peakMib(const fs::path& game, std::vector<std::string> args) {
    const fs::path dir = fs::temp_directory_path() / ("memory_bench." + std::to_string(getpid()));
    fs::create_directories(dir);
    args.insert(args.begin(), {game.string(), "--headless", "--data-dir", dir.string(),
                               "--screenshot", (dir / "last.png").string()});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stderr)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool reaped = pid > 0 && wait4(pid, &status, 0, &usage) == pid;
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

double medianPeakMib(const fs::path& game, const std::vector<std::string>& args) {
    std::vector<double> runs;
    for (int i = 0; i < 3; ++i) {
        const double mib = peakMib(game, args);
        if (mib < 0) return -1;
        runs.push_back(mib);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main() {
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "carwash";
    const double home = medianPeakMib(game, {"--scene", "MainScene", "--seconds", "5"});
    const double wash =
        medianPeakMib(game, {"--scene", "Gameplay", "--car", "1", "--autoplay", "--seconds", "60"});
    if (home <= 0 || wash <= 0) {
        std::fprintf(stderr, "memory bench: a run of %s failed\n", game.c_str());
        return 1;
    }
    std::printf("BENCH memory.home_peak_mib %.1f MiB\n", home);
    std::printf("BENCH memory.wash_peak_mib %.1f MiB\n", wash);
    std::printf("BENCH memory.wash_over_home %.2f x\n", wash / home);
    return 0;
}
