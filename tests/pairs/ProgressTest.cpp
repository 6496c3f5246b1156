// The progress of the pairs game: built from the missions of the scene and
// merged with the save file, in both forms; reset; the star text; the ID
// taken from a mission's name; and a game without a data folder.
#include <filesystem>
#include <fstream>

#include "PairsFixture.h"
#include "content/scenes/pairs/PairsKit.h"
#include "pairs/LevelsManager.h"
#include "pairs/Mission.h"
#include "pairs/MissionsFile.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

using namespace engine;
using Form = DataManager::SerilizationMethod;
using MissionsList = DataManager::MissionsList;
namespace fs = std::filesystem;

namespace {

class ProgressTest : public PairsFixture {
protected:
    // Turns a list of level counts into missions: {2, 3, 1} gives three missions with two, three
    // and one level, each a 2 by 2 board. The cast to size_t picks the vector constructor that
    // takes a count and a value to repeat.
    std::vector<std::vector<Level>> shape(std::vector<int> levelCounts) {
        std::vector<std::vector<Level>> out;
        for (int n : levelCounts) out.emplace_back(size_t(n), level(2, 2));
        return out;
    }
    fs::path file(Form form = Form::BINARY) {
        return h.dataDir() / (form == Form::BINARY ? "quindle.bin" : "quindle.xml");
    }
    // Decodes the bytes on disk directly, without going through the DataManager, so a test can
    // tell what was written from what is held in memory. A file that does not decode fails the
    // test and yields an empty list, because an ASSERT cannot be used in a function that returns a
    // value.
    MissionsList onDisk(Form form = Form::BINARY) {
        std::string error;
        auto list = form == Form::BINARY ? MissionsFile::DecodeBinary(slurp(file(form)), error)
                                         : MissionsFile::DecodeXml(slurp(file(form)), error);
        EXPECT_TRUE(list) << error;
        return list ? *list : MissionsList{};
    }
    // Some progress: every level of mission 2 unlocked with stars.
    void earn() {
        // The pointer leads into the live list, so the edits below change the game's own progress
        // before it is saved. The ASSERTs here leave only this helper when they fail; the calling
        // test runs on.
        auto* m2 = DataManager::FindMissionDataById(2, &data().filterdMissionsData);
        ASSERT_NE(m2, nullptr);
        m2->isLocked = false;
        for (auto& l : m2->levelsData) {
            l.isLocked = false;
            l.starsNumber = StarsNumber::TWO;
        }
        ASSERT_TRUE(data().SaveMissionsToFile(&data().filterdMissionsData));
    }
};

TEST_F(ProgressTest, TheFirstStartMakesTheFileFromTheGamesMissions) {
    ASSERT_TRUE(h.load("Game"));  // no menu before it: the board takes the first mission
    h.step();
    EXPECT_EQ(logCount("Loading Missions Data from Scene"), 1);
    EXPECT_EQ(logCount(file().string() + " is not exists"), 1);
    EXPECT_EQ(logCount("Saving Data to Binary File"), 1);
    const MissionsList saved = onDisk();
    ASSERT_EQ(saved.size(), 3u);
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].ID, int(i) + 1);
        EXPECT_EQ(saved[i].isLocked, i != 0) << "only the first mission is open";
        ASSERT_GE(saved[i].levelsData.size(), 4u) << "four to eight levels a mission";
        for (size_t k = 0; k < saved[i].levelsData.size(); ++k) {
            EXPECT_EQ(saved[i].levelsData[k].ID, int(k) + 1);
            EXPECT_EQ(saved[i].levelsData[k].isLocked, k != 0);
            EXPECT_EQ(saved[i].levelsData[k].starsNumber, StarsNumber::ZERO);
        }
    }
    EXPECT_EQ(saved, data().filterdMissionsData);
    EXPECT_EQ(h.component<Text>("Level")->text, "Level 1");
    EXPECT_EQ(h.component<Text>("MissionTitle")->text, "Vroom Cars");
}

TEST_F(ProgressTest, TheFirstMissionInNameOrderIsTheOpenOne) {
    h.build([](Engine& en) {
        content::pairs::ensureDataManager(en);
        // The objects are created in the order 3, 1, 2, so creation order cannot pass for name
        // order. After sorting, ID 1 stands first and is the open mission although it was created
        // second.
        for (const char* name : {"Mission-3", "Mission-1", "Mission-2"}) {
            Object& m = en.scene().createObject(name);
            m.setTag("Mission");
            m.addComponent<LevelsManager>().levels.resize(2);
            m.addComponent<Mission>();
        }
    });
    data().InitGameData();
    ASSERT_EQ(data().filterdMissionsData.size(), 3u);
    EXPECT_EQ(data().filterdMissionsData[0].ID, 1);
    EXPECT_FALSE(data().filterdMissionsData[0].isLocked);
    EXPECT_TRUE(data().filterdMissionsData[1].isLocked);
    EXPECT_EQ(data().filterdMissionsData[2].ID, 3);
}

TEST_F(ProgressTest, ASceneWithoutMissionsLeavesTheProgressAndTheFileAlone) {
    h.build([](Engine& en) { content::pairs::ensureDataManager(en); });
    // ID 9 belongs to no mission of the scene. If the list were rebuilt or emptied the size check
    // below would notice, and if an empty scene led to a save the file would exist.
    data().filterdMissionsData = {{.ID = 9, .levelsData = {}}};
    data().InitGameData();
    EXPECT_EQ(logCount("No Mission with 'Mission' tag found"), 1);
    EXPECT_EQ(data().filterdMissionsData.size(), 1u);
    EXPECT_FALSE(fs::exists(file()));
}

class BothForms : public ProgressTest, public ::testing::WithParamInterface<Form> {};

TEST_P(BothForms, TheFileReadsBackAsTheSameListAndKeepsTheProgressOverARestart) {
    missions(shape({2, 3, 1}), GetParam());
    earn();
    const MissionsList before = data().filterdMissionsData;
    EXPECT_EQ(onDisk(GetParam()), before);
    const std::string bytes = slurp(file(GetParam()));
    // Stars are stored by name in this form. TWO comes from mission 2, which earn() changed, and
    // ZERO from missions 1 and 3, which it left alone, so both values must be in the text.
    if (GetParam() == Form::XML) {
        for (const char* element :
             {"<MissionData>", "<ID>2</ID>", "<isLocked>false</isLocked>", "<levelsData>",
              "<LevelData>", "<starsNumber>TWO</starsNumber>", "<starsNumber>ZERO</starsNumber>"})
            EXPECT_NE(bytes.find(element), std::string::npos) << element;
    } else {
        // The binary form carries the names of its classes and members as readable strings, so
        // they can be searched for in the raw bytes.
        for (const char* name : {"DataManager.MissionData", "DataManager.LevelData",
                                 "TableLevel.StarsNumber", "levelsData", "starsNumber"})
            EXPECT_NE(bytes.find(name), std::string::npos) << name;
    }

    h.restart();
    // The scene has the same missions and level counts as the file, so the merge takes the saved
    // progress whole. That is one load and no save.
    missions(shape({2, 3, 1}), GetParam());
    EXPECT_EQ(data().filterdMissionsData, before);
    EXPECT_EQ(logCount(std::string("Loading Data from ") +
                       (GetParam() == Form::XML ? "XML" : "Binary") + " File"),
              1);
    EXPECT_EQ(logCount("Saving Data"), 0) << "nothing changed, nothing written";
}

INSTANTIATE_TEST_SUITE_P(Pairs, BothForms, ::testing::Values(Form::BINARY, Form::XML),
                         [](const auto& info) {
                             return info.param == Form::XML ? "Xml" : "Binary";
                         });

TEST_F(ProgressTest, ADesignerAddingALevelToMission2StartsOnlyItsProgressOver) {
    missions(shape({2, 2, 2}));
    earn();
    auto* m1 = DataManager::FindMissionDataById(1, &data().filterdMissionsData);
    // Mission 1 needs progress that differs from a fresh start, or the test could not tell kept
    // progress from progress that was started over. Its first level gets three stars and its
    // second is opened.
    m1->levelsData[0].starsNumber = StarsNumber::THREE;
    m1->levelsData[1].isLocked = false;
    data().SaveMissionsToFile(&data().filterdMissionsData);
    // Copies, not references: the list these missions live in does not outlast the restart below.
    const auto keptMission1 = *m1;
    const auto keptMission3 = *DataManager::FindMissionDataById(3, &data().filterdMissionsData);

    h.restart();
    // Only mission 2 changes its number of levels, from two to three. Saved progress is kept for a
    // mission whose level count still matches the scene; otherwise the whole mission starts over,
    // so mission 2 is locked again even though earn() had opened it.
    missions(shape({2, 3, 2}));
    const MissionsList& now = data().filterdMissionsData;
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0], keptMission1);
    EXPECT_EQ(now[2], keptMission3);
    ASSERT_EQ(now[1].levelsData.size(), 3u);
    EXPECT_TRUE(now[1].isLocked);
    for (const auto& l : now[1].levelsData) {
        EXPECT_EQ(l.isLocked, l.ID != 1);
        EXPECT_EQ(l.starsNumber, StarsNumber::ZERO);
    }
    EXPECT_EQ(onDisk(), now) << "the file is written again";
}

TEST_F(ProgressTest, AMissionRemovedFromTheSceneIsDroppedFromTheFile) {
    missions(shape({2, 2, 2}));
    earn();
    h.restart();
    missions(shape({2, 2}));
    ASSERT_EQ(data().filterdMissionsData.size(), 2u);
    EXPECT_FALSE(data().filterdMissionsData[1].isLocked) << "mission 2 keeps its progress";
    // Dropping a mission changes only the list in memory. The file still holds three missions
    // until the next save writes the two that are left.
    EXPECT_EQ(onDisk().size(), 3u) << "nothing new to write yet";
    data().SaveMissionsToFile(&data().filterdMissionsData);  // as a won level does
    EXPECT_EQ(onDisk(), data().filterdMissionsData);
}

TEST_F(ProgressTest, TheStarTextCountsTheStarsOfTheMissionsLevels) {
    missions(shape({4, 1}));
    auto& levels = DataManager::FindMissionDataById(1, &data().filterdMissionsData)->levelsData;
    levels[0].starsNumber = StarsNumber::THREE;
    levels[1].starsNumber = StarsNumber::TWO;
    Mission* m1 = h.component<Mission>("Mission-1");
    // Four levels at three stars each make 12 the most that can be earned, and 3 + 2 + 0 + 0 makes
    // 5.
    EXPECT_EQ(m1->GetStarsCount(), "5/12");

    // SetStarsScore writes to the Text on StarsCount, which sits under Score below the mission's
    // own object. The names and the nesting are part of what is tested.
    Object& score = e().scene().createObject("Score", &m1->object());
    auto& count = e().scene().createObject("StarsCount", &score).addComponent<Text>();
    m1->SetStarsScore();
    EXPECT_EQ(count.text, "5/12");

    Mission* m2 = h.component<Mission>("Mission-2");
    m2->levelsManagerComponent->singleLevel = true;
    DataManager::FindMissionDataById(2, &data().filterdMissionsData)->levelsData[0].starsNumber =
        StarsNumber::ONE;
    EXPECT_EQ(m2->GetStarsCount(), "1/3");
    // This also ends the life of the levels that the reference above points to, so from here on
    // only the missions themselves are asked.
    data().filterdMissionsData.clear();
    EXPECT_EQ(m1->GetStarsCount(), "") << "no progress, no text";
}

TEST_F(ProgressTest, AResetOpensMission1AndEveryFirstLevelAndClearsTheStars) {
    missions(shape({3, 2}));
    earn();
    // Taken before the reset, since the reset works on the file alone. The last check compares the
    // game's list with this copy: the stars from earn() are still in memory while the file has
    // none.
    const MissionsList inMemory = data().filterdMissionsData;
    data().ResetGameData();
    EXPECT_EQ(logCount("Game Data has been reset successfully"), 1);
    const MissionsList saved = onDisk();
    ASSERT_EQ(saved.size(), 2u);
    for (const auto& m : saved) {
        EXPECT_EQ(m.isLocked, m.ID != 1);
        for (const auto& l : m.levelsData) {
            EXPECT_EQ(l.isLocked, l.ID != 1);
            EXPECT_EQ(l.starsNumber, StarsNumber::ZERO);
        }
    }
    EXPECT_EQ(data().filterdMissionsData, inMemory) << "the game's copy waits for the next build";
}

TEST_F(ProgressTest, AMissionTakesItsIdFromItsName) {
    struct Case {
        const char* name;
        int id;
        const char* title;
        bool error;
    };
    // The number is read after the first dash and whatever follows it is ignored, so
    // "Mission-12-old" gives 12. A word in its place logs the error and gives 0, and the title is
    // still made from that 0. Without a dash the mission keeps its ID of -1 and the title "New
    // Mission".
    const Case cases[] = {{"Mission-7", 7, "Pack 7", false},
                          {"Mission-12-old", 12, "Pack 12", false},
                          {"Mission-seven", 0, "Pack 0", true},
                          {"Mission", -1, "New Mission", true}};  // no dash: set-up stops
    for (const Case& c : cases) {
        // Each case must count its own errors only; without this the error of "Mission-seven"
        // would be counted again for "Mission".
        h.log().clearCaptured();
        h.build([&](Engine& en) {
            Object& m = en.scene().createObject(c.name);
            m.addComponent<LevelsManager>();
            m.addComponent<Mission>();
        });
        Mission* m = h.component<Mission>(c.name);
        EXPECT_EQ(m->ID, c.id) << c.name;
        EXPECT_EQ(m->missionTitle, c.title) << c.name;
        EXPECT_EQ(logCount("Invalid Mission Name"), c.error ? 1 : 0) << c.name;
    }
}

TEST(PairsWithoutDataFolder, TheProgressIsKeptInMemoryAndNothingAlarmingIsLogged) {
    Engine e(EngineConfig{});  // no data folder
    e.log().setCapture(true);
    e.log().setEchoToStderr(false);
    e.scenes().registerScene("Missions", [](Engine& en) {
        content::pairs::ensureDataManager(en);
        Object& m = en.scene().createObject("Mission-1");
        m.setTag("Mission");
        m.addComponent<LevelsManager>().levels.resize(2);
        m.addComponent<Mission>();
    });
    for (Form form : {Form::BINARY, Form::XML}) {
        ASSERT_TRUE(e.scenes().loadSceneNow("Missions"));
        // Fetched after each load, because loading the scene again builds its objects anew, the
        // DataManager among them.
        DataManager& data = *DataManager::instance;
        data.serilizationMethod = form;
        data.InitGameData();
        data.filterdMissionsData[0].levelsData[0].starsNumber = StarsNumber::THREE;
        ASSERT_TRUE(data.SaveMissionsToFile(&data.filterdMissionsData));
        // Emptying the list between the save and the second InitGameData leaves the saved copy as
        // the only source of the three stars. A list built from the scene alone would have zero.
        data.filterdMissionsData.clear();
        data.InitGameData();
        ASSERT_EQ(data.filterdMissionsData.size(), 1u);
        EXPECT_EQ(data.filterdMissionsData[0].levelsData[0].starsNumber, StarsNumber::THREE);
        EXPECT_TRUE(data.path().empty());
    }
    // The engine and its log serve both rounds, so this covers the binary and the XML form
    // together.
    EXPECT_EQ(e.log().count(LogLevel::Warning) + e.log().count(LogLevel::Error), 0);
}

}  // namespace
