#include "platform/Prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The store's one table. SQLite keeps this text verbatim, so comparing it tells
// our file from a database of another shape.
constexpr std::string_view kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";

constexpr const char* kTypeNames[] = {"int", "float", "string"};  // by Value index

// SQLite's name for a database that lives in memory and ends with the run.
constexpr std::string_view kInMemory = ":memory:";
// Why a store opened for writing takes no write: open() says it, the
// constructor carries such a store's preferences into a fresh one.
constexpr std::string_view kNoWriting = "its header allows no writing";

// SQLite takes an empty or very short file for a new database and overwrites it
// without a word. Ours always holds the full header (setting WAL mode writes it
// when the file is created), so anything less is damage worth keeping aside.
bool hasSqliteHeader(const std::string& path) {
    char header[100];
    // Only a regular file is read: a pipe or a device would block the start.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.read(header, sizeof header) &&
           std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
}

// A path as an SQLite file URI: the characters that end a path there are escaped.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

}  // namespace

void Prefs::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}
void Prefs::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

Prefs::Prefs(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    std::string why;
    if (path_ == kInMemory) {  // asked for: no folder to check, nothing to move
        if (open(false, why) != Opened::Ok)
            log_.error("prefs: can't open a store in memory: " + why);
        return;
    }
    std::error_code ec;
    fs::path dir = fs::path(path_).parent_path();
    if (dir.empty()) dir = ".";
    fs::create_directories(dir, ec);
    // A link that leads nowhere would make SQLite create the store wherever it
    // points; it is not ours, so it goes aside like any unreadable store.
    if (fs::is_symlink(path_, ec) && !fs::exists(path_, ec)) {
        const std::string aside = moveAside();
        log_.warning("prefs: " + path_ + " is a link to a missing file; moved it to " + aside +
                     " and started with empty preferences");
    }
    // A store whose making was cut short never held anything.
    fs::remove(path_ + ".new", ec);
    const bool exists = fs::exists(path_, ec) || fs::is_symlink(path_, ec);
    if (!fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK) != 0 ||
        (exists && ::access(path_.c_str(), W_OK) != 0)) {
        showSaved(exists);
        log_.warning("prefs: can't write to " + dir.string() +
                     "; preferences are kept in memory only this run");
        return;
    }
    if (!exists && !createWhole(why)) {
        close();
        log_.error("prefs: can't create " + path_ + " (" + why +
                   "); preferences are kept in memory only this run");
        return;
    }
    const Opened opened = open(false, why);
    if (opened == Opened::Ok) return;
    if (opened == Opened::WriteProtected) {
        // Every write would fail all run, yet what it holds reads fine: that
        // goes along into a fresh store, and the file itself aside.
        const std::string reason = why;
        open(true, why);
        auto carried = std::move(entries_);
        close();
        entries_.clear();
        const std::string aside = moveAside();
        if (createWhole(why) && open(false, why) == Opened::Ok) {
            for (auto& [key, entry] : carried) set(key, std::move(entry.value));
            flush();
            log_.warning("prefs: " + path_ + " can be read but not written (" + reason +
                         "); moved it to " + aside + " and carried its " +
                         std::to_string(carried.size()) + " preferences over");
            return;
        }
        entries_ = std::move(carried);
        log_.error("prefs: can't create " + path_ + " (" + why +
                   "); preferences are kept in memory only this run");
        return;
    }
    if (opened == Opened::Damaged) {
        const std::string aside = moveAside();
        log_.warning("prefs: " + path_ + " is unreadable (" + why + "); moved it to " + aside +
                     " and started with empty preferences");
        if (createWhole(why) && open(false, why) == Opened::Ok) return;
    }
    showSaved(true);
    log_.error("prefs: can't open " + path_ + " (" + why +
               "); preferences are kept in memory only this run");
}

void Prefs::showSaved(bool exists) {
    // Still show what an earlier run saved, if it can be read: SQLite may
    // lack a place for its lock files, so the last try reads the file as it is.
    std::string why;
    if (exists && open(true, why) != Opened::Ok) open(true, why, true);
    close();
}

Prefs::~Prefs() {
    flush();
}

Prefs::Opened Prefs::open(bool readOnly, std::string& why, bool immutable) {
    close();
    entries_.clear();
    why.clear();
    std::error_code ec;
    if (path_ != kInMemory && (fs::exists(path_, ec) || fs::is_symlink(path_, ec)) &&
        !hasSqliteHeader(path_)) {
        why = fs::is_regular_file(path_, ec) ? "not an SQLite file" : "not a regular file";
        return Opened::Damaged;
    }
    sqlite3* raw = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = immutable ? sqlite3_open_v2(fileUri(path_, "immutable=1").c_str(), &raw,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                       : sqlite3_open_v2(path_.c_str(), &raw, flags, nullptr);
    db_.reset(raw);  // SQLite hands back a handle even when opening fails

    // Nothing is written before the file is known to be ours, so a file moved
    // aside keeps the bytes it had.
    std::string check, ours, others, mode;
    if (rc == SQLITE_OK) rc = query("PRAGMA quick_check", &check);
    if (rc == SQLITE_OK && check != "ok") {
        why = "damaged: " + check;
        rc = SQLITE_CORRUPT;
    }
    // SQLite matches names in any case and builds its tables from the sql
    // column alone, so whatever holds the name "prefs" must be our table.
    if (rc == SQLITE_OK)
        rc = query("SELECT sql FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", &ours);
    if (rc == SQLITE_OK)
        rc = query(
            "SELECT group_concat(name, ', ') FROM sqlite_master WHERE type = 'table' COLLATE "
            "NOCASE AND name != 'prefs' COLLATE NOCASE",
            &others);
    if (rc == SQLITE_OK && (ours.empty() ? !others.empty() : ours != kSchema)) {
        why = "unexpected tables: " + (ours.empty() ? others : ours);
        rc = SQLITE_CORRUPT;
    }
    // A table the game doesn't know costs nothing of what the store holds.
    if (rc == SQLITE_OK && !ours.empty() && !others.empty())
        log_.warning("prefs: " + path_ + " holds tables this game doesn't use (" + others +
                     "); they are left alone");
    if (rc == SQLITE_OK && !ours.empty()) rc = loadAll();
    // A write version in the header that SQLite doesn't know opens the file
    // for reading only, without a word.
    if (rc == SQLITE_OK && !readOnly && path_ != kInMemory &&
        sqlite3_db_readonly(db_.get(), "main") == 1) {
        why = kNoWriting;
        rc = SQLITE_READONLY;
    }
    if (rc == SQLITE_OK && !readOnly && path_ != kInMemory) {
        // WAL leaves the file whole when the process is killed in the middle of
        // a flush. NORMAL skips the fsync of every commit, so a power cut may
        // lose the last flush but never the file; see bench/prefs_bench.cpp.
        rc = query("PRAGMA journal_mode=WAL", &mode);
        if (rc == SQLITE_OK && mode != "wal") {
            why = "can't use a write-ahead log";
            rc = SQLITE_CANTOPEN;
        }
        if (rc == SQLITE_OK) rc = query("PRAGMA synchronous=NORMAL", nullptr);
    }
    if (rc == SQLITE_OK && !readOnly && ours.empty()) rc = query(kSchema.data(), nullptr);
    if (rc == SQLITE_OK && !readOnly) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db_.get(),
                                "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)",
                                -1, &stmt, nullptr);
        put_.reset(stmt);
    }
    if (rc == SQLITE_OK) return Opened::Ok;

    if (why.empty()) why = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    close();
    entries_.clear();
    // Only a file SQLite can't make sense of is damaged; a full disk or a
    // missing permission is not the file's fault and must not cost its data.
    const int primary = rc & 0xff;
    // A header that names no format SQLite has is the file's fault too: left
    // alone, every start would run memory-only and keep nothing.
    const bool badFormat = primary == SQLITE_ERROR && why == "unsupported file format";
    if (primary == SQLITE_READONLY && !readOnly && why == kNoWriting)
        return Opened::WriteProtected;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || badFormat ? Opened::Damaged
                                                                              : Opened::Failed;
}

int Prefs::loadAll() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> stmt(raw);
    std::string skipped;
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string type = columnText(raw, 1);
        Value value;
        if (type == kTypeNames[0]) {
            value = int(sqlite3_column_int64(raw, 2));
        } else if (type == kTypeNames[1]) {
            // SQLite stores a NaN as NULL.
            value = sqlite3_column_type(raw, 2) == SQLITE_NULL
                        ? NAN
                        : float(sqlite3_column_double(raw, 2));
        } else if (type == kTypeNames[2]) {
            value = columnText(raw, 2);
        } else {
            // One row the game can't read costs that key only.
            skipped += (skipped.empty() ? "" : ", ") + columnText(raw, 0) + " (" + type + ")";
            continue;
        }
        entries_[columnText(raw, 0)] = {std::move(value), false};
    }
    if (!skipped.empty())
        log_.warning("prefs: " + path_ + " holds keys of unknown types, skipped: " + skipped);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prefs::query(const char* sql, std::string* first) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (first) *first = columnText(raw, 0);
        first = nullptr;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Prefs::close() {
    put_.reset();
    db_.reset();
}

bool Prefs::createWhole(std::string& why) {
    const std::string fresh = path_ + ".new";
    std::error_code ec;
    fs::remove(fresh, ec);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    std::string schema(kSchema);
    // WAL writes the header now; closing folds the log into the file.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(raw, ("PRAGMA journal_mode=WAL;" + schema).c_str(), nullptr, nullptr,
                          nullptr);
    if (rc != SQLITE_OK) why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    db.reset();
    if (rc == SQLITE_OK) fs::rename(fresh, path_, ec);
    if (rc == SQLITE_OK && ec) why = ec.message();
    if (rc != SQLITE_OK || ec) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fresh + suffix, ec);
        return false;
    }
    return true;
}

std::string Prefs::moveAside() const {
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) break;
    }
    // The log files go along: a stale log must not be replayed into the new store.
    for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(path_ + suffix, ec) || fs::is_symlink(path_ + suffix, ec))
            fs::rename(path_ + suffix, aside + suffix, ec);
    return aside;
}

int Prefs::getInt(const std::string& key, int def) const {
    const auto* v = find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : def;
}

float Prefs::getFloat(const std::string& key, float def) const {
    const auto* v = find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : def;
}

std::string Prefs::getString(const std::string& key, std::string def) const {
    const auto* v = find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : def;
}

bool Prefs::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

void Prefs::setInt(const std::string& key, int value) {
    set(key, value);
}
int Prefs::addInt(const std::string& key, int delta, int def) {
    long long sum = (long long)getInt(key, def) + delta;
    const int value = int(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    set(key, value);
    return value;
}
void Prefs::setFloat(const std::string& key, float value) {
    set(key, value);
}
void Prefs::setString(const std::string& key, std::string value) {
    set(key, std::move(value));
}

void Prefs::set(const std::string& key, Value value) {
    auto [it, added] = entries_.try_emplace(key);
    // The game rewrites unchanged settings often; those cost no disk write.
    if (!added && it->second.value == value) return;
    it->second = {std::move(value), true};
}

const Prefs::Value* Prefs::find(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
}

bool Prefs::flush() {
    if (!db_) return false;
    bool changed = false;
    for (const auto& [key, entry] : entries_) changed |= entry.dirty;
    if (!changed) return true;

    int rc = query("BEGIN", nullptr);
    for (const auto& [key, entry] : entries_)
        if (rc == SQLITE_OK && entry.dirty) rc = put(key, entry.value);
    if (rc == SQLITE_OK) rc = query("COMMIT", nullptr);
    if (rc != SQLITE_OK) {
        if (!flushFailing_)
            log_.error("prefs: can't write " + path_ + ": " + sqlite3_errmsg(db_.get()));
        flushFailing_ = true;
        query("ROLLBACK", nullptr);  // the changes stay marked for the next flush
        return false;
    }
    flushFailing_ = false;
    for (auto& [key, entry] : entries_) entry.dirty = false;
    return true;
}

int Prefs::put(const std::string& key, const Value& value) {
    sqlite3_stmt* stmt = put_.get();
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(stmt, 3, *i);
    if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 3, *f);
    if (const auto* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 3, s->data(), int(s->size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::vector<std::pair<std::string, std::string>> Prefs::allSorted() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        std::string text;
        if (const int* i = std::get_if<int>(&entry.value)) text = std::to_string(*i);
        if (const float* f = std::get_if<float>(&entry.value)) {
            char buf[32];
            text.assign(buf, std::to_chars(buf, buf + sizeof buf, *f).ptr);
        }
        if (const auto* s = std::get_if<std::string>(&entry.value)) text = *s;
        out.emplace_back(key, std::move(text));
    }
    return out;
}

}  // namespace engine
