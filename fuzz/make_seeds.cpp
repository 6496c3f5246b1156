// Writes each fuzz target's seed corpus, made by the game's own writers so
// the seeds follow the formats as they change: make_seeds DIR.
#include <filesystem>
#include <fstream>
#include <string>

#include "pairs/MissionsFile.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace fs = std::filesystem;

namespace {
// Creates the missing folders first, since opening an output stream does not, and replaces a file
// left by an earlier run.
void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads in binary so the bytes stay exact; a file that cannot be opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Mission 1 and levels 1 and 2 are unlocked. The stars cycle with l % 4, so ten levels get 1, 2,
// 3, 0, 1, 2, 3, 0, 1, 2.
MissionsFile::MissionsList progress(int missions, int levels) {
    MissionsFile::MissionsList list;
    for (int m = 1; m <= missions; ++m) {
        DataManager::MissionData mission{.ID = m, .isLocked = m > 1, .levelsData = {}};
        for (int l = 1; l <= levels; ++l)
            mission.levelsData.push_back(
                {.ID = l, .isLocked = l > 2, .starsNumber = StarsNumber(l % 4)});
        list.push_back(mission);
    }
    return list;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path out = argv[1];
    // The 0x0 case seeds an empty list.
    for (auto [m, l] : {std::pair{0, 0}, {1, 1}, {2, 3}, {5, 10}}) {
        const std::string name = std::to_string(m) + "x" + std::to_string(l);
        put(out / "pairs_binary" / name, MissionsFile::EncodeBinary(progress(m, l)));
        put(out / "pairs_xml" / name, MissionsFile::EncodeXml(progress(m, l)));
    }
    {
        const fs::path store = out / "store-made" / "prefs.sqlite3";
        fs::create_directories(store.parent_path());
        engine::Log quiet;
        quiet.setEchoToStderr(false);
        {
            // The inner block ends the store's life before its file is read back as a seed.
            engine::Prefs prefs(store.string(), quiet);
            prefs.setInt("Score", 120);
            prefs.setFloat("MusicVolume", 0.5f);
            prefs.setString("VremeIzlaska", "12/24/2026 10:00:00");
        }
        put(out / "prefs_store" / "three-keys", slurp(store));
        // The working folder lies inside the output folder, so it is removed to leave only the
        // seeds.
        fs::remove_all(store.parent_path());
    }
    put(out / "stored_date" / "evening", "12/24/2026 19:30:05");
    put(out / "stored_date" / "leap", "02/29/2024 00:00:00");
    // Built by count because a "\0" literal would be taken as an empty C string and add no
    // separator between the words.
    const std::string nul(1, '\0');
    put(out / "command_line" / "run",
        "--headless" + nul + "--frames" + nul + "60" + nul + "--size" + nul + "640x480");
    put(out / "command_line" / "timed", "--seconds" + nul + "2.5" + nul + "--fixed-dt" + nul +
                                            "0.02" + nul + "--monkey" + nul + "100");
    return 0;
}
