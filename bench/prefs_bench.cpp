// Times a flush of 40 changed keys, about every key the game has, which is the
// most it can change between two flush points (pause, quit, settings screens).
// Each run changes all 40 keys, then flushes; the line printed is the median.
//
// The store runs WAL with synchronous=NORMAL. A killed process loses nothing it
// flushed either way; FULL only adds an fsync of the log at every flush, so that
// a power cut cannot take back the last flush. On the development machine (ext4)
// NORMAL measured 0.21 ms and FULL 0.49 ms; on the flash storage of small
// devices one fsync can take several milliseconds, paid on the main thread at
// every pause, for a guarantee a lost sound toggle after a power cut doesn't need.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Prefs.h"

int main() {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("carwash-prefs-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);

    constexpr int kKeys = 40;
    constexpr int kRuns = 200;
    std::vector<double> ms;
    bool ok = true;
    {
        engine::Log log;
        engine::Prefs prefs((dir / "prefs.sqlite3").string(), log);
        // Ints, floats and strings, like the game's own keys.
        auto changeAll = [&](int run) {
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = "key" + std::to_string(i);
                if (i % 3 == 0) prefs.setInt(key, run * kKeys + i);
                if (i % 3 == 1) prefs.setFloat(key, float(run) + 0.25f * float(i));
                if (i % 3 == 2) prefs.setString(key, "value " + std::to_string(run));
            }
        };
        for (int run = 0; run < 10; ++run) {  // warm-up: the file and its log exist
            changeAll(run);
            ok = prefs.flush() && ok;
        }
        for (int run = 10; run < 10 + kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            changeAll(run);
            ok = prefs.flush() && ok;
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            ms.push_back(took.count());
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!ok) {
        std::fprintf(stderr, "prefs_bench: a flush failed\n");
        return 1;
    }
    std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
    std::printf("BENCH prefs.flush_40_keys %.3f ms\n", ms[kRuns / 2]);
    return 0;
}
