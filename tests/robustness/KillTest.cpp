// The game killed at random moments while it saves: a child process runs a
// real engine that writes the preference store and the pairs save file in
// turn and reports each round once both are on disk; after every SIGKILL the
// store passes SQLite's own check, the save file loads in its form, no
// reported round is lost, and the next start reads both without a word.
// CARWASH_KILLS sets the number of kills (200 by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "pairs/DataManager.h"
#include "pairs/MissionsFile.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/testing/Harness.h"

namespace fs = std::filesystem;
using Form = DataManager::SerilizationMethod;
using MissionsList = DataManager::MissionsList;

namespace {

// Progress that names its round in the first level's ID, large enough that
// a kill often lands inside its write.
MissionsList progressOf(int round) {
    MissionsList list;
    for (int m = 1; m <= 40; ++m) {
        DataManager::MissionData mission{.ID = m, .isLocked = m > 1, .levelsData = {}};
        for (int l = 1; l <= 10; ++l)
            mission.levelsData.push_back(
                {.ID = l, .isLocked = l > 1, .starsNumber = StarsNumber(round % 4)});
        list.push_back(mission);
    }
    list[0].levelsData[0].ID = round;
    return list;
}

DataManager& dataManager(engine::Engine& e, Form form) {
    auto& data = e.scene().createObject("DataManager").addComponent<DataManager>();
    data.serilizationMethod = form;
    return data;
}

[[noreturn]] void saveUntilKilled(const fs::path& dir, Form form, int reportFd) {
    engine::Engine e(engine::EngineConfig{.dataDir = dir});
    e.log().setEchoToStderr(false);
    DataManager& data = dataManager(e, form);
    for (int round = e.prefs().getInt("round");;) {
        ++round;
        e.prefs().setInt("round", round);
        e.prefs().setString("note" + std::to_string(round % 30), std::to_string(round));
        if (!e.prefs().flush()) _exit(2);
        const MissionsList progress = progressOf(round);
        if (!data.SaveMissionsToFile(&progress)) _exit(3);
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(4);
    }
}

std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

int killsWanted() {
    const char* n = std::getenv("CARWASH_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 200;
}

}  // namespace

TEST(Kill, NoKillDuringTheSavesCostsAReportedRoundOrAFalseAlarm) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int kills = killsWanted();
    int survived = 0;
    for (Form form : {Form::BINARY, Form::XML}) {
        // One folder for every kill of a form: each start goes on from what the last one left.
        engine::testing::TempDir dir;
        const fs::path save = dir.path() / (form == Form::BINARY ? "quindle.bin" : "quindle.xml");
        int lastReported = 0;
        for (int k = 0; k < kills / 2; ++k) {
            SCOPED_TRACE("kill " + std::to_string(k));
            int report[2];
            ASSERT_EQ(pipe(report), 0);
            const int roundsBeforeKill = std::uniform_int_distribution(0, 6)(rng);
            const int thenMicros = std::uniform_int_distribution(0, 4000)(rng);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(report[0]);
                saveUntilKilled(dir.path(), form, report[1]);
            }
            close(report[1]);
            for (int seen = 0, n = 0;
                 seen < roundsBeforeKill && read(report[0], &n, sizeof n) == sizeof n; ++seen)
                lastReported = n;
            usleep(useconds_t(thenMicros));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            for (int n; read(report[0], &n, sizeof n) == sizeof n;) lastReported = n;
            close(report[0]);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

            // Killed before its first store was made whole, a start leaves none at all.
            if (fs::exists(dir.path() / "prefs.sqlite3"))
                ASSERT_EQ(integrityCheck(dir.path() / "prefs.sqlite3"), "ok");
            // The next start: both files read, and nothing is called damaged.
            engine::Engine e(engine::EngineConfig{.dataDir = dir.path()});
            e.log().setEchoToStderr(false);
            e.log().setCapture(true);
            const int round = e.prefs().getInt("round");
            // A round counts once its save is reported; later ones may have begun.
            EXPECT_GE(round, lastReported);
            if (round > 0)
                EXPECT_EQ(e.prefs().getString("note" + std::to_string(round % 30)),
                          std::to_string(round));
            if (round > 0 || fs::exists(save)) {
                auto loaded = dataManager(e, form).LoadMissionsFromFile();
                ASSERT_TRUE(loaded) << "the save file of round " << round << " does not load";
                const int saved = (*loaded)[0].levelsData[0].ID;
                // Saved after the store's round, so it may lag behind it (by more than
                // one when kills keep landing between the two), never run ahead.
                EXPECT_LE(saved, round);
                EXPECT_GE(saved, lastReported);
            }
            EXPECT_EQ(e.log().count(engine::LogLevel::Warning), 0) << e.log().captured()[0].text;
            EXPECT_EQ(e.log().count(engine::LogLevel::Error), 0);
            if (HasFailure()) return;
            ++survived;
        }
    }
    std::printf("kill: kills=%d survived=%d lost=0\n", survived, survived);
}
