#pragma once
// The game's persistent preferences: typed values by case-sensitive key, held
// in memory so every write is visible at once, and written to an SQLite file
// in one transaction per flush. A bad or unwritable file never stops the game:
// the store falls back to an empty or memory-only one and says so in the log.
// Not thread-safe: the game reads and writes it from the main loop only.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class Prefs {
public:
    // Opens (or creates) the store at `path`, loading every key into memory.
    // ":memory:" gives a store that lasts for this run only.
    Prefs(std::string path, Log& log);
    // Flushes what is still unwritten.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A missing key, or a key that holds another type, yields `def`.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    std::string getString(const std::string& key, std::string def = "") const;
    bool hasKey(const std::string& key) const;

    // A write replaces the key's value and its type.
    void setInt(const std::string& key, int value);
    // Adds to a stored counter (a missing key counts as def) and returns the
    // sum. Counters stop at the ends of int instead of wrapping around.
    int addInt(const std::string& key, int delta, int def = 0);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, std::string value);

    // Writes every changed key in one transaction. False when nothing could be
    // written (memory-only store or a disk error); changes are then kept for
    // the next flush.
    bool flush();

    // Every key with its value as text, sorted by key (ints in decimal, floats
    // in their shortest round-trip form).
    std::vector<std::pair<std::string, std::string>> allSorted() const;

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool dirty = false;  // changed since the last successful flush
    };
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };

    // WriteProtected: readable, but its header lets SQLite take no write.
    enum class Opened { Ok, Damaged, WriteProtected, Failed };

    void set(const std::string& key, Value value);
    const Value* find(const std::string& key) const;
    // immutable: read a store in a folder where SQLite can't keep its lock files.
    Opened open(bool readOnly, std::string& why, bool immutable = false);
    int loadAll();
    int query(const char* sql, std::string* first);
    int put(const std::string& key, const Value& value);
    void close();
    std::string moveAside() const;
    // Loads what the file holds, read-only, and closes it: memory-only from here.
    void showSaved(bool exists);
    // Makes an empty store beside the path and moves it into place whole, so
    // a kill during the first start never leaves a half-made file.
    bool createWhole(std::string& why);

    std::string path_;
    Log& log_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::unique_ptr<sqlite3, DbCloser> db_;             // null: memory only
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> put_;  // declared after db_: finalized first
    bool flushFailing_ = false;  // log a failing disk once, not at every flush
};

}  // namespace engine
