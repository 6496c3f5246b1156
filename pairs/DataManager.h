#pragma once
// The player's progress in the pairs game: which missions and levels are
// unlocked and the stars of every level. It is built from the missions of the
// scene merged with the save file, and written back in the object-serialised
// ("quindle.bin") or the XML ("quindle.xml") form. One for the whole run.
//
// A save never destroys the progress: the new file is made complete beside
// the old one before it replaces it. A file that cannot be read is moved
// aside with one log line and the game goes on from the scene's missions.
// Without a data folder the file is kept in memory for the run.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pairs/TableLevel.h"
#include "platform/Component.h"
#include "platform/Static.h"

class DataManager : public engine::Behaviour<DataManager> {
public:
    enum class SerilizationMethod { BINARY = 0, XML = 1 };

    struct LevelData {
        int ID = 0;  // the level's number, from 1
        bool isLocked = true;
        StarsNumber starsNumber = StarsNumber::ZERO;
        bool operator==(const LevelData&) const = default;
    };
    struct MissionData {
        int ID = 0;  // the mission's ID
        bool isLocked = true;
        std::vector<LevelData> levelsData;
        LevelData* FindLevelDataById(int levelID);
        bool operator==(const MissionData&) const = default;
    };
    using MissionsList = std::vector<MissionData>;

    inline static engine::Static<engine::Handle<DataManager>> instance;

    std::string fileName = "quindle";
    SerilizationMethod serilizationMethod = SerilizationMethod::BINARY;
    MissionsList filterdMissionsData;  // the progress the game uses

    void awake() override;

    // Builds the progress from the missions of the scene and the save file.
    void InitGameData();
    // Locks everything in the file but mission 1 and the first levels, and clears the stars.
    void ResetGameData();
    // Writes the list in the chosen form; false when nothing was written.
    bool SaveMissionsToFile(const MissionsList* list);
    // Reads the list in the chosen form; none when there is no readable file.
    std::optional<MissionsList> LoadMissionsFromFile();
    static MissionData* FindMissionDataById(int ID, MissionsList* list);

    // Where the file of the chosen form lives; empty without a data folder.
    const std::string& path() const { return filePath; }

private:
    void BuildPath();
    std::string FullFileName() const;  // "quindle.bin" or "quindle.xml"
    const char* FormName() const;
    // A file that cannot be read goes aside, so the next save does not bury it.
    void Recover(const std::string& why);

    std::optional<MissionsList> sceneMissionsData;
    std::optional<MissionsList> fileMissionsData;
    std::string filePath;
    bool isNullOrEmpty = false;
    bool needsToSaveNewData = false;
    std::map<std::string, std::string> memoryFiles_;  // by file name, without a data folder
};
