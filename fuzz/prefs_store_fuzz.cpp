// The preference store's start on any file: no crash or hang, and the start
// after it neither falls back again nor loses what the first one kept.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace fs = std::filesystem;

namespace {
const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("carwash-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path store = folder() / "prefs.sqlite3";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry, ec);
    std::ofstream(store, std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    engine::Log log;
    log.setEchoToStderr(false);
    std::vector<std::pair<std::string, std::string>> kept;
    {
        engine::Prefs prefs(store.string(), log);
        prefs.setInt("Score", prefs.getInt("Score") + 1);
        if (!prefs.flush()) std::abort();  // the folder is writable: a start must end with a store
        kept = prefs.allSorted();
    }
    engine::Prefs again(store.string(), log);
    if (fs::exists(store.string() + ".corrupt-2")) std::abort();
    if (again.allSorted() != kept) std::abort();
    return 0;
}
