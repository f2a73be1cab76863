#pragma once
// One open connection to a preference file (prefs.db): opening it, setting a
// damaged file aside, reading it whole and writing a batch of changes in one
// transaction. The piece of SqlitePrefsStore that speaks SQLite; game code uses
// PrefsStore instead. Main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsValues = std::map<std::string, int, std::less<>>;

struct PrefsChange {
    std::string key;
    std::optional<int> value;  // none: delete the key
};

class PrefsDatabase {
public:
    enum class WriteResult {
        Written,  // every change is durable
        Damaged,  // the file turned out damaged; nothing was written
        Failed,   // nothing was written (busy, disk full, ...); worth trying again later
    };

    // Opens or creates `file` (its folder must exist). A file that is not a
    // sound preference file (not a database, corrupted, wrong schema, cannot be
    // read) is set aside with setAside() and an error in the log, and a fresh
    // file takes its place. Returns null, with the reason in the log, when no
    // usable file can be had; the file is then left as it is.
    // `loaded` receives every valid row. Rows whose value is not a 32-bit
    // integer are logged, left out of `loaded` and left untouched in the file.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file, PrefsValues& loaded);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Applies every change in one transaction: all of them or none.
    WriteResult write(const std::vector<PrefsChange>& changes);

    // Renames `file`, and its journal side files with it, to the first free
    // "<file>.damaged-<n>" (n from 1); nothing is ever deleted. Returns the new
    // name, or an empty path when the file could not be moved.
    static std::filesystem::path setAside(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return file_; }

    // Crash tests only: called inside write()'s transaction after each change
    // is written, with the count so far, so a test can kill the process at an
    // exact point of a flush. Empty in the game.
    static inline std::function<void(std::size_t written)> crashProbeForTests;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* s) const;
    };
    using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
    using StmtPtr = std::unique_ptr<sqlite3_stmt, Finalize>;
    enum class OpenStatus { Ok, Damaged, Unusable };
    struct Attempt;

    PrefsDatabase(std::filesystem::path file, DbPtr db, StmtPtr upsert, StmtPtr erase);
    static Attempt tryOpen(const std::filesystem::path& file, PrefsValues& loaded);
    bool exec(const char* sql);
    WriteResult fail(const char* during, const std::string* key);

    std::filesystem::path file_;
    DbPtr db_;
    StmtPtr upsert_;
    StmtPtr erase_;
};

}  // namespace engine
