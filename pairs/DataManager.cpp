/*
 * Merges the scene's missions with the saved ones and keeps the result in filterdMissionsData.
 * InitGameData reads the scene, loads the file, and picks the saved or the fresh entry for each
 * scene mission, saving when something had to start over. Load and save both call BuildPath first,
 * and an empty filePath sends them to memoryFiles_ instead of the disk. A failed read or decode
 * goes through Recover and comes back as no list, which InitGameData treats like a first run.
 */
#include "pairs/DataManager.h"

#include <filesystem>

#include "pairs/LevelsManager.h"
#include "pairs/Mission.h"
#include "pairs/MissionsFile.h"
#include "pairs/UIExtension.h"
#include "platform/Engine.h"
#include "platform/SafeFile.h"
#include "platform/Scene.h"

namespace fs = std::filesystem;

namespace {
// A save file of 100 missions of 10 levels is some 150 kB of XML; anything
// this large was not written by the game.
constexpr size_t kMaxFileBytes = 8 << 20;
}  // namespace

// The pointer leads into levelsData, so it holds only until that vector changes; null when no
// level has the number.
DataManager::LevelData* DataManager::MissionData::FindLevelDataById(int levelID) {
    for (LevelData& l : levelsData)
        if (l.ID == levelID) return &l;
    return nullptr;
}

DataManager::MissionData* DataManager::FindMissionDataById(int ID, MissionsList* list) {
    if (!list) return nullptr;
    for (MissionData& m : *list)
        if (m.ID == ID) return &m;
    return nullptr;
}

void DataManager::awake() {
    // A second manager destroys its own object and leaves the first one's progress alone.
    if (instance && instance.get() != this) {
        scene().destroy(object());
        return;
    }
    instance = this;
    scene().keepAcrossLoads(object());
    if (engine().dataDir().empty())
        log().info("pairs: no data folder, progress is kept for this run");
}

std::string DataManager::FullFileName() const {
    const char* ext = serilizationMethod == SerilizationMethod::BINARY ? ".bin"
                      : serilizationMethod == SerilizationMethod::XML  ? ".xml"
                                                                       : "";
    return fileName + ext;
}

// Run before each load and save, so a change of serilizationMethod or fileName takes effect at the
// next call.
void DataManager::BuildPath() {
    const fs::path& dir = engine().dataDir();
    filePath = dir.empty() ? std::string() : (dir / FullFileName()).string();
}

const char* DataManager::FormName() const {
    return serilizationMethod == SerilizationMethod::BINARY ? "Binary" : "XML";
}

void DataManager::InitGameData() {
    isNullOrEmpty = false;
    needsToSaveNewData = false;

    log().info("Loading Missions Data from Scene");
    std::vector<engine::Object*> missions =
        UIExtension::FindGameObjectsWithTagSorted(engine(), "Mission");
    sceneMissionsData.reset();
    if (missions.empty()) {
        log().info("No Mission with 'Mission' tag found");
    } else {
        sceneMissionsData.emplace();
        for (size_t i = 0; i < missions.size(); ++i) {
            MissionData data;
            const Mission* mission = missions[i]->getComponent<Mission>();
            // A tagged object without a Mission component still gets an entry, under ID -1.
            data.ID = mission ? mission->ID : -1;
            // The first mission in the sorted order starts open, whatever its ID; ResetGameData
            // goes by ID 1 instead.
            data.isLocked = i != 0;
            const LevelsManager* levels = missions[i]->getComponent<LevelsManager>();
            for (size_t k = 0; levels && k < levels->levels.size(); ++k)
                data.levelsData.push_back({.ID = int(k) + 1, .isLocked = k != 0});
            sceneMissionsData->push_back(std::move(data));
        }
    }
    // With no missions in the scene the file is not read and filterdMissionsData keeps what it
    // had.
    if (!sceneMissionsData || sceneMissionsData->empty()) return;

    fileMissionsData = LoadMissionsFromFile();
    if (!fileMissionsData || fileMissionsData->empty()) {
        isNullOrEmpty = true;
        SaveMissionsToFile(&*sceneMissionsData);
        filterdMissionsData = *sceneMissionsData;
        return;
    }

    MissionsList merged;
    for (const MissionData& scene : *sceneMissionsData) {
        const MissionData* saved = FindMissionDataById(scene.ID, &*fileMissionsData);
        // Saved progress counts only if the number of levels still matches: 10 saved against 12 in
        // the scene starts that mission over, while the others keep theirs. Saved missions that
        // the scene lacks are left out of the merge.
        if (saved && saved->levelsData.size() == scene.levelsData.size()) {
            merged.push_back(*saved);
        } else {
            // New, or its levels changed: that mission's progress starts over.
            merged.push_back(scene);
            needsToSaveNewData = true;
        }
    }
    filterdMissionsData = std::move(merged);
    if (needsToSaveNewData) SaveMissionsToFile(&filterdMissionsData);
}

// Works on the list in the file. filterdMissionsData is not touched, so the game sees the reset
// only after InitGameData runs again.
void DataManager::ResetGameData() {
    fileMissionsData = LoadMissionsFromFile();
    if (!fileMissionsData) return;
    for (MissionData& m : *fileMissionsData) {
        m.isLocked = m.ID != 1;
        for (LevelData& l : m.levelsData) {
            l.starsNumber = StarsNumber::ZERO;
            l.isLocked = l.ID != 1;
        }
    }
    // A reset that did not reach the file is not reported as done.
    if (SaveMissionsToFile(&*fileMissionsData)) log().info("Game Data has been reset successfully");
}

bool DataManager::SaveMissionsToFile(const MissionsList* list) {
    if (serilizationMethod != SerilizationMethod::BINARY &&
        serilizationMethod != SerilizationMethod::XML)
        return false;
    BuildPath();
    if (!list) {
        log().info("Data is Null");
        return false;
    }
    log().info(std::string("Saving Data to ") + FormName() + " File");
    const std::string bytes = serilizationMethod == SerilizationMethod::BINARY
                                  ? MissionsFile::EncodeBinary(*list)
                                  : MissionsFile::EncodeXml(*list);
    if (filePath.empty()) {
        // Stored under the full file name, so the binary and XML forms keep separate entries, as
        // they would on disk.
        memoryFiles_[FullFileName()] = bytes;
        return true;
    }
    std::string error;
    if (!engine::writeFileAtomically(filePath, bytes, error)) {
        log().error("Exception : " + error);
        return false;
    }
    return true;
}

std::optional<DataManager::MissionsList> DataManager::LoadMissionsFromFile() {
    if (serilizationMethod != SerilizationMethod::BINARY &&
        serilizationMethod != SerilizationMethod::XML)
        return std::nullopt;
    BuildPath();
    std::string bytes;
    if (filePath.empty()) {
        auto it = memoryFiles_.find(FullFileName());
        // Nothing saved yet in this run is an ordinary start, not an error.
        if (it == memoryFiles_.end()) return std::nullopt;
        bytes = it->second;
    } else {
        std::error_code ec;
        if (!fs::exists(filePath, ec)) {
            log().info(filePath + " is not exists");
            return std::nullopt;
        }
        log().info(std::string("Loading Data from ") + FormName() + " File");
        std::string error;
        // The limit is 8 << 20 = 8388608 bytes; a file that fails to read is moved aside just like
        // one that fails to decode.
        if (!engine::readFileLimited(filePath, kMaxFileBytes, bytes, error)) {
            Recover(error);
            return std::nullopt;
        }
    }
    std::string error;
    auto list = serilizationMethod == SerilizationMethod::BINARY
                    ? MissionsFile::DecodeBinary(bytes, error)
                    : MissionsFile::DecodeXml(bytes, error);
    if (!list) Recover(error);
    return list;
}

void DataManager::Recover(const std::string& why) {
    log().error("Exception : " + why);
    // In-memory data has no file to move; its entry stays until the next save overwrites it.
    if (filePath.empty()) return;
    const fs::path aside = engine::moveAside(filePath);
    if (aside.empty())
        log().error("Save file " + filePath + " cannot be read and cannot be moved aside");
    else
        log().warning("Save file " + filePath + " cannot be read; moved it to " + aside.string() +
                      " and the progress starts again from the missions of the game");
}
