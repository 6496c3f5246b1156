// Times the pairs save file: saving the progress of 100 missions of 10 levels
// through the game's own path (encoded, written beside the old file, flushed
// to the disk, moved over it) and loading it back, in the object-serialised
// form and in the XML form. Each line printed is the median of the runs.
//
// Most of it is the disk flushing the new file before it replaces the old one:
// encoding and decoding took 0.7 ms (object-serialised) and 1.2 ms (XML) on
// the development machine, the whole save and load 1.5-2.2 ms and 2.2-5 ms
// on a quiet disk, and 8-16 ms for both while other builds kept the disk busy.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pairs/DataManager.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

using Form = DataManager::SerilizationMethod;

DataManager::MissionsList progress() {
    DataManager::MissionsList list;
    for (int m = 1; m <= 100; ++m) {
        DataManager::MissionData mission{.ID = m, .isLocked = m > 3, .levelsData = {}};
        for (int l = 1; l <= 10; ++l)
            mission.levelsData.push_back(
                {.ID = l, .isLocked = l > 4, .starsNumber = StarsNumber(l % 4)});
        list.push_back(mission);
    }
    return list;
}

// Milliseconds for one save and one load, or a negative number when the list did not come back.
double saveAndLoadMs(Form form, const std::filesystem::path& dir) {
    engine::Engine e(engine::EngineConfig{.dataDir = dir});
    e.log().setEnabled(false);
    auto& data = e.scene().createObject("DataManager").addComponent<DataManager>();
    data.serilizationMethod = form;
    const DataManager::MissionsList list = progress();
    constexpr int kRuns = 60;
    std::vector<double> ms;
    for (int run = 0; run < kRuns + 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const bool saved = data.SaveMissionsToFile(&list);
        const auto back = data.LoadMissionsFromFile();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (!saved || !back || *back != list) return -1;
        if (run >= 5) ms.push_back(took.count());  // the first runs warm the file up
    }
    std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
    return ms[kRuns / 2];
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("carwash-pairs-bench-" + std::to_string(getpid()));
    const double binary = saveAndLoadMs(Form::BINARY, dir);
    const double xml = saveAndLoadMs(Form::XML, dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (binary < 0 || xml < 0) {
        std::fprintf(stderr, "pairs_bench: the progress did not read back as saved\n");
        return 1;
    }
    std::printf("BENCH pairs.save_load_100_missions %.3f ms\n", binary);
    std::printf("BENCH pairs.save_load_100_missions_xml %.3f ms\n", xml);
    return 0;
}
