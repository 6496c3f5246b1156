/*
 * Checks the store of typed preferences: what it answers for missing or mistyped keys, what
 * reaches its SQLite file and when, and how it starts on a file that is damaged, foreign or
 * unwritable. Most tests open a store through the fixture, write, let the end of a scope close it,
 * and open it again to see what was kept. Writes are visible at once but reach the file with flush
 * or the destructor; child processes that end without destructors tell the two apart. Captured log
 * lines pile up across the stores of a test, so they are cleared before a start that must be
 * silent.
 */
#include "platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so the bytes can be compared exactly; a file that cannot be opened gives an
// empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a database file directly, to build files our store did not write.
void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // SQLite creates a missing file, so this also makes databases from nothing.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Text for failure messages; an empty log gives an empty string, as front() may not be called on
// an empty list.
std::string firstLine(const engine::Log& log) {
    return log.captured().empty() ? "" : log.captured().front().text;
}

// Each test gets its own folder; ctest runs tests side by side in separate processes.
class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("carwash-prefs-" + std::to_string(getpid()) + "-" + test->name());
        // Clears what an earlier run with the same process number may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.setEchoToStderr(false);
        log.setCapture(true);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path() const { return (dir / "prefs.sqlite3").string(); }
    // Each call opens the same path, so calling it again after the last store has closed plays the
    // part of a restart.
    std::unique_ptr<engine::Prefs> open() { return std::make_unique<engine::Prefs>(path(), log); }

    fs::path dir;
    engine::Log log;
};

TEST_F(Prefs, MissingKeysGiveTheReadersDefault) {
    auto prefs = open();
    // One key is present, so the defaults below come from missing keys and not from an empty
    // store.
    prefs->setInt("present", 5);
    EXPECT_FALSE(prefs->hasKey("appStartedNumber"));
    EXPECT_EQ(prefs->getInt("appStartedNumber"), 0);
    EXPECT_EQ(prefs->getInt("SoundOn", 1), 1);
    EXPECT_EQ(prefs->getFloat("EngineVolume"), 0.f);
    EXPECT_EQ(prefs->getFloat("EngineVolume", 0.74f), 0.74f);
    EXPECT_EQ(prefs->getString("LastTime"), "");
    EXPECT_EQ(prefs->getString("LastTime", "never"), "never");
    // Asking for a missing key is normal and must not log anything.
    EXPECT_TRUE(log.captured().empty()) << firstLine(log);
}

TEST_F(Prefs, KeysAreCaseSensitive) {
    auto prefs = open();
    prefs->setInt("Score", 5);
    EXPECT_FALSE(prefs->hasKey("score"));
    EXPECT_EQ(prefs->getInt("score", -1), -1);
    prefs->setInt("score", 9);
    // A key that begins with another key must not be mixed up with it either.
    prefs->setInt("Score1", 2);
    EXPECT_EQ(prefs->getInt("Score"), 5);
    EXPECT_EQ(prefs->getInt("score"), 9);
    EXPECT_EQ(prefs->getInt("Score1"), 2);
}

TEST_F(Prefs, WritesAreVisibleBeforeAnyFlush) {
    auto prefs = open();
    prefs->setInt("Score", 10);
    prefs->setInt("Score", 12);
    prefs->setFloat("MusicVolume", 0.5f);
    prefs->setString("FirstRun", "True");
    EXPECT_TRUE(prefs->hasKey("Score"));
    EXPECT_EQ(prefs->getInt("Score"), 12);
    EXPECT_EQ(prefs->getFloat("MusicVolume"), 0.5f);
    EXPECT_EQ(prefs->getString("FirstRun"), "True");
}

TEST_F(Prefs, KeyHoldsTheTypeOfItsLastWrite) {
    {
        auto prefs = open();
        prefs->setInt("a", 3);
        // A value of another type counts as missing: the 3 is not converted to 3.0, and the
        // caller's default comes back.
        EXPECT_EQ(prefs->getFloat("a", 2.5f), 2.5f);
        EXPECT_EQ(prefs->getString("a", "d"), "d");
        prefs->setString("a", "x");
        EXPECT_EQ(prefs->getInt("a", 7), 7);
        EXPECT_EQ(prefs->getString("a"), "x");
        prefs->setFloat("b", 1.f);
        EXPECT_EQ(prefs->getInt("b", -4), -4);
    }
    // The type is stored with the value, so the same mismatches give defaults after a restart as
    // well.
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("a", 7), 7);
    EXPECT_EQ(reopened->getString("a"), "x");
    EXPECT_EQ(reopened->getInt("b", -4), -4);
    EXPECT_EQ(reopened->getFloat("b"), 1.f);
}

TEST_F(Prefs, ValuesSurviveARestart) {
    const struct {
        const char* key;
        int value;
    } ints[] = {{"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"Car10", 3}};
    const struct {
        const char* key;
        float value;
    } floats[] = {{"EngineVolume", 0.74f},
                  {"negativeZero", -0.f},
                  {"tiny", std::numeric_limits<float>::denorm_min()},
                  {"huge", std::numeric_limits<float>::max()},
                  {"infinite", -std::numeric_limits<float>::infinity()},
                  {"nan", std::numeric_limits<float>::quiet_NaN()}};
    const struct {
        const char* key;
        // A std::string and not a char pointer, so that the entry with a NUL inside keeps all
        // three of its bytes.
        std::string value;
    } strings[] = {{"empty", ""},
                   {"VremeIzlaska", "12/31/2024 23:59:58"},
                   {"accented", "Želim"},
                   {"separators", "a=b\nc;'d'"},
                   {"nul", std::string("a\0b", 3)}};
    std::vector<std::pair<std::string, std::string>> before;
    {
        auto prefs = open();
        for (const auto& c : ints) prefs->setInt(c.key, c.value);
        for (const auto& c : floats) prefs->setFloat(c.key, c.value);
        // Numbers go to the file by this flush and strings by the closing store, so both ways of
        // saving are covered.
        ASSERT_TRUE(prefs->flush());
        // Written after the flush: the closing store must write these itself.
        for (const auto& c : strings) prefs->setString(c.key, c.value);
        before = prefs->allSorted();
    }
    auto prefs = open();
    EXPECT_TRUE(log.captured().empty()) << firstLine(log);
    // The default 1 is none of the stored values, so a lost key cannot pass for a saved one, not
    // even the zero.
    for (const auto& c : ints) EXPECT_EQ(prefs->getInt(c.key, 1), c.value) << c.key;
    for (const auto& c : floats) {
        const float read = prefs->getFloat(c.key, 1.f);
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(read)) << c.key;
        else  // bit for bit, so -0 stays -0
            EXPECT_EQ(std::memcmp(&read, &c.value, sizeof read), 0) << c.key << " read " << read;
    }
    for (const auto& c : strings) EXPECT_EQ(prefs->getString(c.key, "?"), c.value) << c.key;
    // Compares the values as text, where NaN equals itself.
    EXPECT_EQ(prefs->allSorted(), before);
}

TEST_F(Prefs, AllSortedRendersEveryKeyAsText) {
    auto prefs = open();
    prefs->setInt("b", 3);
    prefs->setFloat("a", 0.74f);
    prefs->setString("C", "x y");
    prefs->setFloat("MusicVolume", 1.f);
    prefs->setInt("neg", -2);
    prefs->setFloat("small", 1e-7f);
    // Capitals sort before small letters, as by byte value. Floats take a short form: 1 without a
    // point, and 0.74 without the digits of its binary rounding.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"C", "x y"}, {"MusicVolume", "1"}, {"a", "0.74"},
        {"b", "3"},   {"neg", "-2"},        {"small", "1e-07"}};
    EXPECT_EQ(prefs->allSorted(), expected);
}

// A child process writes and exits without running any destructor, as a crash
// would: what it flushed is kept, what it did not is gone.
TEST_F(Prefs, AnUncleanExitLosesOnlyUnflushedWrites) {
    // The parent has no store open yet, so no SQLite connection is carried across the fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log childLog;
        childLog.setEchoToStderr(false);
        engine::Prefs prefs(path(), childLog);
        prefs.setInt("kept", 1);
        prefs.setInt("changed", 1);
        // The exit code reaches the parent, which prints it if the child did not end with 0.
        if (!prefs.flush()) _exit(2);
        // Changes a key that is already flushed, so the parent must read the old 1: unflushed work
        // may not touch saved values.
        prefs.setInt("changed", 2);
        prefs.setInt("lost", 1);
        // Unlike a return, _exit runs no destructor, which would have saved the last two writes.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    auto prefs = open();
    EXPECT_TRUE(log.captured().empty()) << firstLine(log);
    EXPECT_EQ(prefs->getInt("kept"), 1);
    EXPECT_EQ(prefs->getInt("changed"), 1);
    EXPECT_FALSE(prefs->hasKey("lost"));
}

// Fills a store at `path` with `keys` string keys "k0"..., closing it cleanly.
void writeStore(const std::string& path, int keys) {
    // A log of its own keeps anything said here out of the lines the test counts.
    engine::Log quiet;
    quiet.setEchoToStderr(false);
    engine::Prefs prefs(path, quiet);
    for (int i = 0; i < keys; ++i) prefs.setString("k" + std::to_string(i), std::string(40, 'x'));
}

TEST_F(Prefs, UnreadableStoreIsMovedAsideAndTheGameStartsEmpty) {
    const struct {
        const char* name;
        // Puts the bad file, and anything that belongs beside it, at the given path before the
        // store opens.
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"garbage bytes",
         [](const fs::path& p) {
             // The fixed seed gives the same garbage in every run.
             std::mt19937 rng(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = char(rng());
             writeFile(p, bytes);
             writeFile(p.string() + "-wal", bytes.substr(0, 1000));
         }},
        {"short text file", [](const fs::path& p) { writeFile(p, "Score=5\n"); }},
        {"empty file", [](const fs::path& p) { writeFile(p, ""); }},
        {"truncated header",
         [](const fs::path& p) {
             writeStore(p.string() + ".good", 3);
             // An SQLite header is 100 bytes long, so 60 bytes cut it off in the middle.
             writeFile(p, readFile(p.string() + ".good").substr(0, 60));
             fs::remove(p.string() + ".good");
         }},
        {"damaged page",
         [](const fs::path& p) {
             writeStore(p.string(), 300);
             std::string bytes = readFile(p);
             // Makes sure that the 300 keys fill enough of the file for the bytes overwritten next
             // to lie well inside it.
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Leaves the first 4096 bytes whole, so the file still begins like a good database
             // and the damage lies further in.
             std::fill(bytes.begin() + 4096, bytes.begin() + 4200, '\xff');
             writeFile(p, bytes);
         }},
        {"table of another shape",
         [](const fs::path& p) {
             // A sound database whose table has the right name but other columns.
             runSql(p,
                    "CREATE TABLE prefs (name TEXT, amount INTEGER);"
                    "INSERT INTO prefs VALUES ('Score', 5);");
         }},
        {"another program's database",
         [](const fs::path& p) { runSql(p, "CREATE TABLE scores (player TEXT, points INTEGER)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With an empty folder for each case, the file moved aside gets number 1 each time.
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.clearCaptured();
        c.make(path());
        // Taken before the store opens, to compare with the file that was moved aside.
        const std::string bad = readFile(path());
        const bool hadWal = fs::exists(path() + "-wal");
        {
            auto prefs = open();
            EXPECT_TRUE(prefs->allSorted().empty());
            // An assertion that ends the test, because the next line reads the first entry.
            ASSERT_EQ(log.captured().size(), 1u);
            EXPECT_EQ(log.captured()[0].level, engine::LogLevel::Warning);
            EXPECT_TRUE(log.contains("prefs.sqlite3.corrupt-1")) << firstLine(log);
            // Compared outside the macro, so that a failure does not print kilobytes of binary
            // data.
            EXPECT_TRUE(readFile(path() + ".corrupt-1") == bad) << "the bad file was changed";
            // The -wal file must move along with its database; left behind, it would lie beside
            // the new store. Without one before, there must be none after.
            EXPECT_EQ(fs::exists(path() + ".corrupt-1-wal"), hadWal);
            prefs->setInt("Score", 4);
            EXPECT_TRUE(prefs->flush());
        }
        log.clearCaptured();
        // The second start finds the new store and not the bad one: it is silent and the saved
        // score is there.
        auto prefs = open();
        EXPECT_TRUE(log.captured().empty()) << firstLine(log);
        EXPECT_EQ(prefs->getInt("Score"), 4);
    }
}

// Things that are not files at all where the store belongs: the start must
// neither block on them nor write through them.
TEST_F(Prefs, WhatIsNoFileAtTheStoresPlaceIsMovedAside) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        // What must be found under the new name, which shows that the thing itself was moved.
        fs::file_type asideKind;
    } cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); },
         fs::file_type::directory},
        {"a link to nowhere",
         [](const fs::path& p) { fs::create_symlink(p.parent_path() / "elsewhere.db", p); },
         fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.clearCaptured();
        c.make(path());
        {
            auto prefs = open();
            ASSERT_EQ(log.captured().size(), 1u) << firstLine(log);
            EXPECT_EQ(log.captured()[0].level, engine::LogLevel::Warning);
            EXPECT_TRUE(log.contains("prefs.sqlite3.corrupt-1")) << firstLine(log);
            // symlink_status looks at the link itself; following a link to nowhere would only
            // report that nothing is there.
            EXPECT_EQ(fs::symlink_status(path() + ".corrupt-1").type(), c.asideKind);
            prefs->setInt("Score", 4);
            EXPECT_TRUE(prefs->flush());
        }
        // Opening the link for writing would have created this file at its far end.
        EXPECT_FALSE(fs::exists(dir / "elsewhere.db")) << "written through the link";
        log.clearCaptured();
        auto prefs = open();
        EXPECT_TRUE(log.captured().empty()) << firstLine(log);
        EXPECT_EQ(prefs->getInt("Score"), 4);
    }
}

TEST_F(Prefs, WhatTheGameCantReadCostsOnlyThatAndTheGoodKeysStay) {
    writeStore(path(), 3);
    // The table keeps its proper shape but gains a row of an unknown type, and a second table
    // appears beside it.
    runSql(path(),
           "INSERT INTO prefs VALUES ('Odd', 'bool', 1);"
           "CREATE TABLE notes (text TEXT);");
    {
        auto prefs = open();
        EXPECT_EQ(prefs->getString("k2"), std::string(40, 'x'));
        EXPECT_FALSE(prefs->hasKey("Odd"));
        EXPECT_TRUE(log.contains("Odd (bool)")) << firstLine(log);
        EXPECT_TRUE(log.contains("notes")) << firstLine(log);
        // One odd row does not condemn the file, so nothing is moved aside.
        EXPECT_FALSE(fs::exists(path() + ".corrupt-1"));
        // The store must also still accept writes; the next opening checks the new key along with
        // an old one.
        prefs->setInt("Score", 9);
    }
    auto prefs = open();
    EXPECT_EQ(prefs->getInt("Score"), 9);
    EXPECT_EQ(prefs->getString("k0"), std::string(40, 'x'));
}

TEST_F(Prefs, ANewStoreIsNeverSeenHalfMade) {
    // What a start killed while making the store left behind.
    writeFile(path() + ".new", "SQLite format 3");
    {
        auto prefs = open();
        // Whole from the first moment, before anything is flushed.
        EXPECT_EQ(readFile(path()).substr(0, 15), "SQLite format 3");
        // 100 bytes is the length of the SQLite header, the least a whole database can have.
        EXPECT_GE(fs::file_size(path()), 100u);
    }
    EXPECT_TRUE(log.captured().empty()) << firstLine(log);
    // The leftover neither stopped the start nor stayed behind.
    EXPECT_FALSE(fs::exists(path() + ".new"));
}

TEST_F(Prefs, AReadOnlyFolderStillShowsWhatWasSaved) {
    {
        auto prefs = open();
        prefs->setInt("Score", 7);
    }
    // Takes the write right from the folder only; the store's file can still be read.
    fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root writes anywhere: the reader runs as nobody, like a player without rights there.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first, because a process that has given up root may no longer
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        engine::Log quiet;
        quiet.setEchoToStderr(false);
        quiet.setCapture(true);
        engine::Prefs prefs(path(), quiet);
        // Reading works here, but flush must admit that nothing can be saved.
        if (prefs.flush()) _exit(11);
        if (!quiet.contains("in memory only")) _exit(12);
        // Hands the score to the parent as the exit status. This works because 7 is small and
        // differs from the codes 10 to 12.
        _exit(prefs.getInt("Score"));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Comes before the checks, as a failed assertion leaves the test and TearDown could then not
    // empty the folder.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "10: can't drop rights, 11: flushed, 12: no log line";
}

TEST_F(Prefs, CountersStopAtTheEndsInsteadOfWrapping) {
    auto prefs = open();
    EXPECT_EQ(prefs->addInt("appStartedNumber", 1), 1);
    // The third argument is where a missing key starts: 100 + 5 gives 105, while the line above
    // starts from 0.
    EXPECT_EQ(prefs->addInt("Coins", 5, 100), 105);
    prefs->setInt("Score", INT_MAX - 1);
    // One below the maximum plus 50 would overflow an int; the sum stops at INT_MAX and stays
    // there on the next call.
    EXPECT_EQ(prefs->addInt("Score", 50), INT_MAX);
    EXPECT_EQ(prefs->addInt("Score", 1), INT_MAX);
    prefs->setInt("Debt", INT_MIN + 1);
    EXPECT_EQ(prefs->addInt("Debt", -5), INT_MIN);
    EXPECT_EQ(prefs->getInt("Score"), INT_MAX);
}

TEST_F(Prefs, UnwritableFolderKeepsPreferencesInMemory) {
    // A regular file where the data folder should be: no one, root included, can write there.
    writeFile(dir / "data", "");
    // The file named data stands where a folder is needed, so the store cannot be created.
    engine::Prefs prefs((dir / "data" / "prefs.sqlite3").string(), log);
    prefs.setInt("Score", 3);
    EXPECT_EQ(prefs.getInt("Score"), 3);
    EXPECT_FALSE(prefs.flush());
    EXPECT_FALSE(prefs.flush());
    // Two flushes failed, but the player's log gets a single warning and not one for each attempt.
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].level, engine::LogLevel::Warning);
}

TEST_F(Prefs, InMemoryStoreWorksWithoutAFile) {
    const fs::path oldDir = fs::current_path();
    // The working folder belongs to the whole process, so it is put back below before the checks
    // and before TearDown removes this one.
    fs::current_path(dir);  // where a file named ":memory:" would show up
    {
        engine::Prefs prefs(":memory:", log);
        prefs.setInt("Score", 3);
        // Succeeds although there is no file, so callers need no special case for a store in
        // memory.
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(prefs.getInt("Score"), 3);
    }
    fs::current_path(oldDir);
    EXPECT_TRUE(log.captured().empty()) << firstLine(log);
    EXPECT_TRUE(fs::is_empty(dir));
    // A second store under the same name starts empty: nothing is shared with the first.
    engine::Prefs again(":memory:", log);
    EXPECT_FALSE(again.hasKey("Score"));
}

// Writes flush after flush, reporting each finished one on `reportFd`, until killed.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
    engine::Log quiet;
    quiet.setEchoToStderr(false);
    engine::Prefs prefs(path, quiet);
    // Goes on from the saved counter, so each round adds to the store the last one left; an empty
    // store starts at 1.
    for (int i = prefs.getInt("counter") + 1;; ++i) {
        prefs.setInt("k" + std::to_string(i), i);
        prefs.setString("s" + std::to_string(i), "v" + std::to_string(i));
        // Saved in the same flush as its two keys, so a counter of i promises that k1 to ki and s1
        // to si are all there.
        prefs.setInt("counter", i);
        if (!prefs.flush()) _exit(2);
        // Reported only after the flush succeeded, so each number the parent reads stands for
        // saved data.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

TEST_F(Prefs, KilledWriterLeavesAWholeStore) {
    const unsigned seed = std::random_device()();
    // The seed differs from run to run, so it is attached to failures to let one be repeated.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        // The kill comes after a random number of flushes plus up to 3 milliseconds, so it can
        // strike at any point of a flush.
        const int flushesBeforeKill = std::uniform_int_distribution(5, 150)(rng);
        const int thenMicros = std::uniform_int_distribution(0, 3000)(rng);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            writeUntilKilled(path(), report[1]);
        }
        // The parent's copy of the writing end must be closed, or the reads below would wait for
        // ever instead of seeing the end once the child is dead.
        close(report[1]);
        int seen = 0, lastReported = 0;
        // Also stops when the pipe ends early, which happens if the writer quits by itself.
        while (seen < flushesBeforeKill &&
               read(report[0], &lastReported, sizeof lastReported) == sizeof lastReported)
            ++seen;
        usleep(thenMicros);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports sent between the last read and the kill are still in the pipe; the final one is
        // the highest flush known to be finished.
        for (int n; read(report[0], &n, sizeof n) == sizeof n;) lastReported = n;
        close(report[0]);
        // The writer loops for ever, so an ordinary exit means that a flush (2) or a report (3)
        // failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        log.clearCaptured();
        // Whatever the kill left half done must be cleared up silently, without a warning or a
        // file moved aside.
        auto prefs = open();
        EXPECT_TRUE(log.captured().empty()) << firstLine(log);
        // With -1 as the default, a lost counter fails the next check at once.
        const int counter = prefs->getInt("counter", -1);
        // Every reported flush is kept; one more may have committed before its report.
        EXPECT_GE(counter, lastReported);
        EXPECT_LE(counter, lastReported + 1);
        int wrong = 0;
        for (int i = 1; i <= counter; ++i) {
            // Adds up the wrong values, so that a broken store gives one failure and not hundreds.
            wrong += prefs->getInt("k" + std::to_string(i), -1) != i;
            wrong += prefs->getString("s" + std::to_string(i)) != "v" + std::to_string(i);
        }
        EXPECT_EQ(wrong, 0);
        // Nothing of a flush that did not commit.
        EXPECT_EQ(prefs->allSorted().size(), 2u * counter + 1);
    }
}

}  // namespace
