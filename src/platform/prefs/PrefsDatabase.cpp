/*
 * Loads integer preferences from a SQLite file and writes batches of changes back to it. open()
 * makes one attempt through tryOpen(), which checks header, integrity, schema and columns in that
 * order before it reads rows. A verdict of damaged sends the file through setAside() and leads to
 * one second attempt on the freed name, while unusable gives up at once. A successful attempt
 * hands over the connection with two prepared statements, which write() reuses inside one
 * transaction per batch. When a step of that batch fails, fail() logs it and rolls back.
 */
#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr int kMaxAsideSlots = 10000;
// Side files SQLite may keep next to the database; they belong to it and move with it.
constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};
constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

// Errors that tell nothing about the file's content: the file is left alone.
bool isTransient(int rc) {
    // The low byte is the primary result code; extended codes add detail above it.
    // SQLITE_IOERR_READ is 266, or 10 + 256, so the mask leaves 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

bool isDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

const char* typeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "a null";
    }
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path r = p;
    r += suffix;
    return r;
}

// Looks at the link itself, so a dangling symbolic link still counts as taking the name. A failed
// query counts as absent.
bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// An empty file is a new database; anything else starts with SQLite's header.
bool looksLikeDatabase(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // unreadable: SQLite gives the precise error
    char header[sizeof(kHeader)] = {};
    in.read(header, sizeof(header));
    const auto got = static_cast<std::size_t>(in.gcount());
    return got == 0 || (got == sizeof(header) && std::equal(header, header + sizeof(header), kHeader));
}

// The lengths must match first, so "key" does not equal "keys"; letters then compare without
// regard to ASCII case, so "Text" equals "TEXT".
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (sqlite3_strnicmp(&a[i], &b[i], 1) != 0) return false;
    return true;
}

std::string columnText(sqlite3_stmt* s, int col) {
    // The text is fetched before its byte count, since the fetch may convert the value and the
    // count then refers to the converted form. A null pointer, as for an SQL null, becomes an
    // empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// Runs `sql` and gives the first column of its first row ("" when there is none).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    // Copied before the finalize below, which frees the column's memory. Rows after the first are
    // not fetched.
    out = rc == SQLITE_ROW ? columnText(raw, 0) : std::string();
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(raw);
    return rc;
}

}  // namespace

struct PrefsDatabase::Attempt {
    OpenStatus status = OpenStatus::Unusable;
    std::string reason;
    std::unique_ptr<PrefsDatabase> db;
};

void PrefsDatabase::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefsDatabase::Finalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

PrefsDatabase::PrefsDatabase(fs::path file, DbPtr db, StmtPtr upsert, StmtPtr erase)
    : file_(std::move(file)), db_(std::move(db)), upsert_(std::move(upsert)), erase_(std::move(erase)) {}

// Members go in reverse order of declaration, so both statements are finalized before the
// connection closes.
PrefsDatabase::~PrefsDatabase() = default;

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const fs::path& file, PrefsValues& loaded) {
    loaded.clear();
    Attempt first = tryOpen(file, loaded);
    if (first.status == OpenStatus::Ok) return std::move(first.db);
    if (first.status == OpenStatus::Unusable) {
        Log::error("prefs store '", file.string(), "' cannot be used (", first.reason,
                   "); left as it is, progress of this session is kept in memory only");
        return nullptr;
    }
    const fs::path aside = setAside(file);
    if (aside.empty()) {
        Log::error("prefs store '", file.string(), "' is damaged (", first.reason,
                   ") and could not be moved aside; progress of this session is kept in memory only");
        return nullptr;
    }
    Log::error("prefs store '", file.string(), "' is damaged (", first.reason, "); moved it to '", aside.string(),
               "' and started a fresh one");
    Attempt fresh = tryOpen(file, loaded);
    if (fresh.status == OpenStatus::Ok) return std::move(fresh.db);
    Log::error("prefs store '", file.string(), "' could not be created (", fresh.reason,
               "); progress of this session is kept in memory only");
    return nullptr;
}

PrefsDatabase::Attempt PrefsDatabase::tryOpen(const fs::path& file, PrefsValues& loaded) {
    auto damaged = [](std::string why) { return Attempt{OpenStatus::Damaged, std::move(why), nullptr}; };
    auto unusable = [](std::string why) { return Attempt{OpenStatus::Unusable, std::move(why), nullptr}; };

    std::error_code ec;
    const auto status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) return damaged("not a regular file");
    // Plainly foreign content is set aside before SQLite touches it, or the
    // files beside it (a journal), at all.
    if (existed && !looksLikeDatabase(file)) return damaged("not a SQLite database");

    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes ownership before the result is checked, because SQLite usually hands out a handle even
    // when opening fails, and that handle must be closed too.
    DbPtr db(raw);
    // Whatever goes wrong with a file we just created says nothing about saved progress.
    auto failure = [&](int rc, const std::string& during) {
        std::string why = during + ": " + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc));
        // SQLITE_CORRUPT on a file that was already there gives damaged; the same code on a new
        // file, or SQLITE_BUSY on either, gives unusable, so the file is not moved.
        return (!existed || isTransient(rc)) ? unusable(std::move(why)) : damaged(std::move(why));
    };
    if (openRc != SQLITE_OK) return failure(openRc, "opening");
    sqlite3* d = db.get();
    sqlite3_extended_result_codes(d, 1);
    sqlite3_busy_timeout(d, kBusyTimeoutMs);
    // The file is outside data: nothing in it may run code of its own.
    sqlite3_db_config(d, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(d, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(d, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(d, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);

    // The first read of the header: a file that is no database fails here, and a
    // journal left by a flush that was cut short is rolled back here.
    std::string text;
    int rc = queryText(d, "PRAGMA journal_mode=DELETE", text);
    if (rc != SQLITE_OK) return failure(rc, "reading the header");
    if (!sameWord(text, "delete"))
        Log::warning("prefs store '", file.string(), "': journal mode is '", text, "', not 'delete'");
    // With FULL, a commit waits until its data has been synced to disk, which write() relies on
    // when it reports Written.
    rc = queryText(d, "PRAGMA synchronous=FULL", text);
    if (rc != SQLITE_OK) return failure(rc, "setting synchronous mode");
    // The argument ends the check at the first problem. Problems can come back as text in a normal
    // row with rc still SQLITE_OK, so the text has to be compared as well.
    rc = queryText(d, "PRAGMA integrity_check(1)", text);
    if (rc != SQLITE_OK) return failure(rc, "checking integrity");
    if (text != "ok") return damaged("integrity check: " + text);

    // Schema: a prefs table of the right shape; other objects are tolerated but reported.
    sqlite3_stmt* rawStmt = nullptr;
    // The filter drops SQLite's own objects, such as sqlite_autoindex_prefs_1, the index behind
    // the text primary key, which would otherwise be reported as foreign.
    rc = sqlite3_prepare_v2(d, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", -1, &rawStmt,
                            nullptr);
    if (rc != SQLITE_OK) return failure(rc, "reading the schema");
    StmtPtr schema(rawStmt);
    bool hasPrefs = false;
    std::string others;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = columnText(schema.get(), 0);
        const std::string name = columnText(schema.get(), 1);
        if (type == "table" && name == "prefs")
            hasPrefs = true;
        else
            others += (others.empty() ? "" : ", ") + type + " '" + name + "'";
    }
    if (rc != SQLITE_DONE) return failure(rc, "reading the schema");
    schema.reset();
    // A database with other objects but no `prefs` counts as damaged; one with no objects at all,
    // such as an empty file, passes and gets the table below.
    if (!hasPrefs && !others.empty()) return damaged("no table 'prefs', only " + others);
    if (!hasPrefs) {
        // A file made just now holds nothing to lose: its empty table is not
        // waited onto the disk (the first flush waits for all of it).
        if (!existed) queryText(d, "PRAGMA synchronous=OFF", text);
        rc = sqlite3_exec(d, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc, "creating table 'prefs'");
        // Only a new file had its setting lowered. Should restoring it fail, the open fails as
        // well, since later commits might not wait for the disk.
        if (!existed && (rc = queryText(d, "PRAGMA synchronous=FULL", text)) != SQLITE_OK)
            return failure(rc, "setting synchronous mode");
    } else if (!others.empty()) {
        Log::warning("prefs store '", file.string(), "': ignoring ", others, " beside table 'prefs'");
    }

    // `notnull` is quoted because it is also an SQL keyword. `pk` is the column's 1-based place in
    // the primary key, or 0 outside it.
    rc = sqlite3_prepare_v2(d, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &rawStmt,
                            nullptr);
    if (rc != SQLITE_OK) return failure(rc, "reading the columns of 'prefs'");
    StmtPtr columns(rawStmt);
    std::string shape;
    int goodColumns = 0;
    int columnCount = 0;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const std::string name = columnText(columns.get(), 0);
        const std::string type = columnText(columns.get(), 1);
        const int notNull = sqlite3_column_int(columns.get(), 2);
        const int pk = sqlite3_column_int(columns.get(), 3);
        shape +=
            (shape.empty() ? "" : ", ") + name + " " + type + (pk ? " PRIMARY KEY" : "") + (notNull ? " NOT NULL" : "");
        ++columnCount;
        // The table from kCreateTable yields (key, TEXT, 0, 1) and (value, INTEGER, 1, 0), one
        // good column each. With a primary key over both columns, `value` would have pk 2 and the
        // table would be refused.
        if (sameWord(name, "key") && sameWord(type, "TEXT") && pk == 1) ++goodColumns;
        if (sameWord(name, "value") && sameWord(type, "INTEGER") && notNull && pk == 0) ++goodColumns;
    }
    if (rc != SQLITE_DONE) return failure(rc, "reading the columns of 'prefs'");
    if (columnCount != 2 || goodColumns != 2)
        return damaged("table 'prefs' has (" + shape + ") instead of (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    columns.reset();

    rc = sqlite3_prepare_v2(d, "SELECT key, value FROM prefs", -1, &rawStmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "reading table 'prefs'");
    StmtPtr rows(rawStmt);
    PrefsValues values;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.get();
        // The declared column type does not bind the rows: a TEXT key can still hold a blob or a
        // null, as SQLite allows nulls in such a primary key. The type is read before
        // columnText(), which may convert the value.
        const int keyType = sqlite3_column_type(s, 0);
        if (keyType != SQLITE_TEXT) {
            Log::warning("prefs store '", file.string(), "': a row has ", typeName(keyType),
                         " key instead of a text; ignored");
            continue;
        }
        std::string key = columnText(s, 0);
        const int valueType = sqlite3_column_type(s, 1);
        if (valueType != SQLITE_INTEGER) {
            Log::warning("prefs store '", file.string(), "': key '", key, "' holds ", typeName(valueType),
                         " value instead of an integer; read as absent");
            continue;
        }
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // Checked in 64 bits before the narrowing cast: 2147483648 is one above the largest int
        // and is skipped, while 2147483647 is kept.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Log::warning("prefs store '", file.string(), "': key '", key, "' holds ", static_cast<long long>(v),
                         ", outside the 32-bit range; read as absent");
            continue;
        }
        values.insert_or_assign(std::move(key), static_cast<int>(v));
    }
    if (rc != SQLITE_DONE) return failure(rc, "reading table 'prefs'");
    rows.reset();

    rc = sqlite3_prepare_v3(d, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &rawStmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "preparing writes");
    StmtPtr upsert(rawStmt);
    rc = sqlite3_prepare_v3(d, kErase, -1, SQLITE_PREPARE_PERSISTENT, &rawStmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc, "preparing deletes");
    StmtPtr erase(rawStmt);

    // Filled only after the last SQLite call has succeeded, so an attempt that reports failure
    // leaves `loaded` as empty as open() made it.
    loaded = std::move(values);
    std::unique_ptr<PrefsDatabase> opened(new PrefsDatabase(file, std::move(db), std::move(upsert), std::move(erase)));
    return Attempt{OpenStatus::Ok, {}, std::move(opened)};
}

PrefsDatabase::WriteResult PrefsDatabase::write(const std::vector<PrefsChange>& changes) {
    if (changes.empty()) return WriteResult::Written;
    // IMMEDIATE takes the write lock up front, so a busy file is noticed before the first change
    // instead of halfway through the batch.
    if (!exec("BEGIN IMMEDIATE")) return fail("starting", nullptr);
    std::size_t written = 0;
    for (const auto& c : changes) {
        // For three changes the probe gets 1 and 2 here, ahead of the second and third, and 3
        // after the loop, before the commit.
        if (crashProbeForTests && written > 0) crashProbeForTests(written);
        ++written;
        sqlite3_stmt* s = c.value ? upsert_.get() : erase_.get();
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so `c.key` has to stay
        // unchanged until the bindings are cleared below.
        sqlite3_bind_text64(s, 1, c.key.data(), c.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (c.value) sqlite3_bind_int(s, 2, *c.value);
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            // fail() comes before the reset because it reads the connection's most recent error,
            // which further calls may replace.
            WriteResult r = fail("writing", &c.key);
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            return r;
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    if (crashProbeForTests) crashProbeForTests(written);
    // A commit can fail with the transaction still open, for instance on SQLITE_BUSY; fail() then
    // rolls it back.
    if (!exec("COMMIT")) return fail("committing", nullptr);
    return WriteResult::Written;
}

bool PrefsDatabase::exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PrefsDatabase::WriteResult PrefsDatabase::fail(const char* during, const std::string* key) {
    // Code and message are copied first, since the rollback below would overwrite them. With
    // autocommit on there is nothing to roll back: BEGIN failed, or SQLite already undid the
    // transaction by itself, as it may on a full disk.
    const int rc = sqlite3_extended_errcode(db_.get());
    const std::string message = sqlite3_errmsg(db_.get());
    // Leaves the file as it was before this flush.
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    Log::error("prefs store '", file_.string(), "': flush failed while ", during,
               key ? " key '" + *key + "'" : std::string(), ": ", message, "; nothing of it was written");
    return isDamage(rc) ? WriteResult::Damaged : WriteResult::Failed;
}

fs::path PrefsDatabase::setAside(const fs::path& file) {
    for (int n = 1; n <= kMaxAsideSlots; ++n) {
        const fs::path target = withSuffix(file, ".damaged-" + std::to_string(n));
        // A number is free only when all four names are: a lone "prefs.db.damaged-1-wal" is enough
        // to move on to 2. This matters because a rename may replace an existing target.
        bool taken = pathExists(target);
        for (const char* suffix : kSideSuffixes) taken = taken || pathExists(withSuffix(target, suffix));
        if (taken) continue;
        std::error_code ec;
        // Side files first: a journal left beside a fresh file would be played back into it.
        for (const char* suffix : kSideSuffixes) {
            const fs::path side = withSuffix(file, suffix);
            if (!pathExists(side)) continue;
            fs::rename(side, withSuffix(target, suffix), ec);
            if (ec) {
                Log::error("prefs store: could not move '", side.string(), "' aside: ", ec.message());
                return {};
            }
        }
        fs::rename(file, target, ec);
        if (ec) {
            Log::error("prefs store: could not move '", file.string(), "' aside: ", ec.message());
            return {};
        }
        return target;
    }
    Log::error("prefs store: no free name to move '", file.string(), "' aside");
    return {};
}

}  // namespace engine
