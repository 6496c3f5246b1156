// Every file the game reads back, damaged every way we know: each cut of a
// small valid file, thousands of seeded byte flips, a folder in its place and
// an absurd size; and whole files in a read-only file or folder or on a full
// disk. A start either reads the file or falls back with one clear line and
// keeps the damaged file aside; the start after it is clean.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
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

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

DataManager::MissionsList progress() {
    DataManager::MissionsList list;
    for (int m = 1; m <= 2; ++m) {
        DataManager::MissionData mission{.ID = m, .isLocked = m > 1, .levelsData = {}};
        for (int l = 1; l <= 2; ++l)
            mission.levelsData.push_back(
                {.ID = l, .isLocked = l > 1, .starsNumber = StarsNumber::TWO});
        list.push_back(mission);
    }
    return list;
}

// One of the game's readers, started on a data folder as the game starts it.
class Reader {
public:
    virtual ~Reader() = default;
    virtual const char* file() const = 0;
    // Lines the game writes when it gives the file up and starts afresh.
    virtual int fallbackLines() const = 0;
    // Writes a small valid file with the game's own writer.
    virtual void makeValid(const fs::path& dir) = 0;
    // One start: what it read, as text, and writes back what it would.
    virtual std::string start(const fs::path& dir, engine::Log& log) = 0;
    // Saves new progress over the file; false when it could not.
    virtual bool save(const fs::path& dir, engine::Log& log) = 0;
};

class StoreReader : public Reader {
public:
    const char* file() const override { return "prefs.sqlite3"; }
    int fallbackLines() const override { return 1; }
    void makeValid(const fs::path& dir) override {
        engine::Log quiet;
        quiet.setEchoToStderr(false);
        engine::Prefs prefs((dir / file()).string(), quiet);
        prefs.setInt("Score", 120);
        prefs.setFloat("MusicVolume", 0.5f);
        prefs.setString("VremeIzlaska", "12/24/2026 10:00:00");
    }
    std::string start(const fs::path& dir, engine::Log& log) override {
        engine::Prefs prefs((dir / file()).string(), log);
        std::string text;
        for (const auto& [key, value] : prefs.allSorted()) text += key + "=" + value + ";";
        prefs.setInt("Score", prefs.getInt("Score") + 1);  // a start writes too
        prefs.flush();
        return text;
    }
    bool save(const fs::path& dir, engine::Log& log) override {
        engine::Prefs prefs((dir / file()).string(), log);
        prefs.setString("news", std::string(20000, 'n'));  // more than a page
        return prefs.flush();
    }
};

class SaveReader : public Reader {
public:
    explicit SaveReader(Form form) : form_(form) {}
    const char* file() const override {
        return form_ == Form::BINARY ? "quindle.bin" : "quindle.xml";
    }
    int fallbackLines() const override { return 2; }  // the reason, then where the file went
    void makeValid(const fs::path& dir) override {
        const auto list = progress();
        put(dir / file(), form_ == Form::BINARY ? MissionsFile::EncodeBinary(list)
                                                : MissionsFile::EncodeXml(list));
    }
    std::string start(const fs::path& dir, engine::Log& log) override {
        // The pairs game's own reader in a real engine; its log goes to the given one.
        engine::Engine e(engine::EngineConfig{.dataDir = dir});
        e.log().setEchoToStderr(false);
        e.log().setCapture(true);
        auto& data = e.scene().createObject("DataManager").addComponent<DataManager>();
        data.serilizationMethod = form_;
        auto loaded = data.LoadMissionsFromFile();
        // As a first start does: the missions of the game, saved.
        const auto fresh = progress();
        if (!loaded) data.SaveMissionsToFile(&fresh);
        for (const auto& line : e.log().captured())
            if (line.level != engine::LogLevel::Info) log.write(line.level, line.text);
        return loaded ? MissionsFile::EncodeXml(*loaded) : std::string();
    }
    bool save(const fs::path& dir, engine::Log& log) override {
        engine::Engine e(engine::EngineConfig{.dataDir = dir});
        e.log().setEchoToStderr(false);
        e.log().setCapture(true);
        auto& data = e.scene().createObject("DataManager").addComponent<DataManager>();
        data.serilizationMethod = form_;
        auto more = progress();
        more[0].levelsData[0].starsNumber = StarsNumber::THREE;
        const bool saved = data.SaveMissionsToFile(&more);
        for (const auto& line : e.log().captured())
            if (line.level != engine::LogLevel::Info) log.write(line.level, line.text);
        return saved;
    }

private:
    Form form_;
};

std::vector<std::unique_ptr<Reader>> readers() {
    std::vector<std::unique_ptr<Reader>> r;
    r.push_back(std::make_unique<StoreReader>());
    r.push_back(std::make_unique<SaveReader>(Form::BINARY));
    r.push_back(std::make_unique<SaveReader>(Form::XML));
    return r;
}

int loudLines(const engine::Log& log) {
    return log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error);
}

std::string firstLoud(const engine::Log& log) {
    for (const auto& l : log.captured())
        if (l.level != engine::LogLevel::Info) return l.text;
    return "";
}

struct Damage {
    std::string what;
    // Damages the valid file at path, given its bytes.
    std::function<void(const fs::path& path, const std::string& valid)> apply;
};

std::vector<Damage> damages(size_t validSize, int flips) {
    std::vector<Damage> d;
    for (size_t n = 0; n < validSize; ++n)
        d.push_back({"cut to " + std::to_string(n) + " bytes",
                     [n](const fs::path& p, const std::string& v) { put(p, v.substr(0, n)); }});
    std::mt19937 rng(20261224);
    for (int i = 0; i < flips; ++i) {
        const size_t at = rng() % validSize;
        const char mask = char(1 << (rng() % 8));
        d.push_back({"bit flipped at " + std::to_string(at),
                     [at, mask](const fs::path& p, const std::string& v) {
                         std::string b = v;
                         b[at] ^= mask;
                         put(p, b);
                     }});
    }
    d.push_back({"a header naming no format there is", [](const fs::path& p, const std::string& v) {
                     std::string b = v;
                     b.replace(44, 4, "\x7f\xff\xff\xff");  // the store's schema format number
                     put(p, b);
                 }});
    // Two the flips rarely hit: a header that allows reading only, and the
    // table's kind written in capitals, which SQLite reads all the same.
    d.push_back(
        {"a write version SQLite doesn't know", [](const fs::path& p, const std::string& v) {
             std::string b = v;
             b[18] = '\x22';
             put(p, b);
         }});
    d.push_back({"the table's kind in capitals", [](const fs::path& p, const std::string& v) {
                     std::string b = v;
                     const size_t at = b.find("tableprefsprefs");
                     if (at != std::string::npos) b[at] = 'T';
                     put(p, b);
                 }});
    d.push_back({"a folder in its place", [](const fs::path& p, const std::string&) {
                     fs::remove(p);
                     fs::create_directories(p / "inside");
                 }});
    d.push_back({"an absurd size", [](const fs::path& p, const std::string& v) {
                     put(p, v);
                     fs::resize_file(p, uintmax_t(3) << 30);  // sparse: no disk used
                 }});
    return d;
}

// The flips shared out over the readers: 10,000 in all is CARWASH_FLIPS' default.
int flipsPerReader() {
    const char* n = std::getenv("CARWASH_FLIPS");
    return (n && std::atoi(n) > 0 ? std::atoi(n) : 10000) / 3;
}

}  // namespace

TEST(DamagedFiles, EachStartReadsTheFileOrFallsBackWithOneLineAndKeepsItAside) {
    // Some twenty thousand starts, each making a store: in memory where the
    // system has a memory file system, so the disk's flushes do not set the pace.
    if (fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0)
        setenv("TMPDIR", "/dev/shm", 1);
    int tried = 0;
    for (auto& reader : readers()) {
        engine::testing::TempDir made;
        reader->makeValid(made.path());
        const std::string valid = slurp(made.path() / reader->file());
        ASSERT_FALSE(valid.empty()) << reader->file();
        // What a start reads from the undamaged file.
        std::string validRead;
        {
            engine::testing::TempDir copy;
            put(copy.path() / reader->file(), valid);
            engine::Log quiet;
            quiet.setEchoToStderr(false);
            validRead = reader->start(copy.path(), quiet);
        }
        for (const Damage& damage : damages(valid.size(), flipsPerReader())) {
            SCOPED_TRACE(std::string(reader->file()) + ": " + damage.what);
            engine::testing::TempDir dir;
            const fs::path path = dir.path() / reader->file();
            damage.apply(path, valid);
            const bool folder = fs::is_directory(path);
            // What the damaged file was: its bytes, or its size when it is huge.
            auto print = [](const fs::path& p) {
                const auto size = fs::file_size(p);
                return size > (1 << 20) ? "size " + std::to_string(size) : slurp(p);
            };
            const std::string bad = folder ? std::string() : print(path);

            engine::Log first;
            first.setEchoToStderr(false);
            first.setCapture(true);
            const std::string read = reader->start(dir.path(), first);
            const fs::path aside = path.string() + ".corrupt-1";
            if (fs::exists(aside)) {
                EXPECT_EQ(loudLines(first), reader->fallbackLines()) << firstLoud(first);
                EXPECT_TRUE(first.contains("moved it to " + aside.string())) << firstLoud(first);
                // A file that reads but takes no write has its data carried over.
                if (first.contains("preferences over"))
                    EXPECT_EQ(read, validRead) << "carried over whole";
                else
                    EXPECT_EQ(read, "") << "a fallback starts afresh";
                if (folder)
                    EXPECT_TRUE(fs::is_directory(aside / "inside"));
                else
                    EXPECT_TRUE(print(aside) == bad) << "the damaged file is kept as it was";
            } else {
                // Read: damage SQLite or the decoder cannot tell from data, or
                // a row of a type the store skips (one line, that key only).
                EXPECT_LE(loudLines(first), 1) << firstLoud(first);
                EXPECT_EQ(first.count(engine::LogLevel::Error), 0) << firstLoud(first);
                EXPECT_TRUE(fs::is_regular_file(path));
            }

            engine::Log second;
            second.setEchoToStderr(false);
            second.setCapture(true);
            reader->start(dir.path(), second);
            EXPECT_FALSE(fs::exists(path.string() + ".corrupt-2")) << "the second start is clean";
            EXPECT_EQ(second.count(engine::LogLevel::Error), 0) << firstLoud(second);
            EXPECT_LE(loudLines(second), loudLines(first) == 1 && !fs::exists(aside) ? 1 : 0)
                << firstLoud(second);
            if (HasFailure()) return;
            ++tried;
        }
    }
    std::printf("damaged files: tried=%d lost=0\n", tried);
}

// A whole file where the game cannot write: a start in a child process (run
// as nobody, since root writes anywhere) still reads what was saved, a save
// fails with a line and leaves the file as it was, and once the place is
// writable again the next start reads it without a word.
TEST(DamagedFiles, AReadOnlyFileOrFolderOrAFullDiskKeepsWhatWasSaved) {
    const struct {
        const char* what;
        void (*apply)(const fs::path& dir, const fs::path& file);
        // A save that replaces the file whole may still work: the folder takes a new file.
        bool replaceable = false;
        bool dropRights = true;
    } places[] = {
        {"a read-only file",
         [](const fs::path&, const fs::path& f) {
             fs::permissions(
                 f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         true},
        {"a read-only folder",
         [](const fs::path& d, const fs::path&) {
             fs::permissions(
                 d, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                 fs::perm_options::remove);
         }},
        {"a full disk",
         [](const fs::path&, const fs::path&) {
             // Writes past the first byte of any file fail, as on a full disk.
             signal(SIGXFSZ, SIG_IGN);
             const rlimit one{1, 1};
             setrlimit(RLIMIT_FSIZE, &one);
         },
         false, false},
    };
    for (auto& reader : readers()) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(reader->file()) + " in " + place.what);
            engine::testing::TempDir dir;
            reader->makeValid(dir.path());
            const fs::path path = dir.path() / reader->file();
            // What a start reads with nothing in its way (from a copy).
            engine::testing::TempDir copy;
            fs::copy_file(path, copy.path() / reader->file());
            engine::Log quiet;
            quiet.setEchoToStderr(false);
            const std::string saved = reader->start(copy.path(), quiet);
            const std::string before = slurp(path);
            fs::permissions(dir.path(), fs::perms::all);  // nobody may look inside

            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                place.apply(dir.path(), path);
                if (place.dropRights && geteuid() == 0 &&
                    (setgid(65534) != 0 || setuid(65534) != 0))
                    _exit(10);
                engine::Log log;
                log.setEchoToStderr(false);
                log.setCapture(true);
                if (reader->start(dir.path(), log) != saved) _exit(11);
                const bool saved = reader->save(dir.path(), log);
                if (saved && !place.replaceable) _exit(12);
                if (!saved && loudLines(log) == 0) _exit(13);
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            fs::permissions(dir.path(), fs::perms::owner_all);
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 0)
                << "10: can't drop rights, 11: did not read what was saved, 12: a save "
                   "claimed done, 13: no line";
            EXPECT_FALSE(fs::exists(path.string() + ".corrupt-1")) << "nothing was damaged";
            if (reader->fallbackLines() == 2 && !place.replaceable)
                EXPECT_TRUE(slurp(path) == before);

            engine::Log next;
            next.setEchoToStderr(false);
            next.setCapture(true);
            const std::string read = reader->start(dir.path(), next);
            if (!place.replaceable) EXPECT_EQ(read, saved);
            EXPECT_EQ(loudLines(next), 0) << firstLoud(next);
        }
    }
}
