// Damaged save files: set aside (never deleted) with an error naming the file,
// and the game goes on with a fresh, working store.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::SqlitePrefsStore;
using prefs_test::RawDb;

// Bytes come from a fixed seed, so equal arguments give equal bytes; the tests rely on this and
// call garbage(2048) again to get the content they expect instead of keeping a copy. The prefix
// counts towards `size`, and one longer than `size` comes back whole.
std::string garbage(std::size_t size, std::string prefix = {}) {
    std::string bytes = std::move(prefix);
    unsigned x = 12345;
    while (bytes.size() < size) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same wherever unsigned
        // has 32 bits. The byte is taken from bit 16 upward because the low bits of such a
        // generator repeat after a short cycle.
        x = x * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(x >> 16));
    }
    return bytes;
}

// A sound store file with enough rows to span many pages.
void writeGoodStore(const fs::path& file) {
    RawDb raw(file);
    raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    // One transaction around all 2000 inserts; without it each insert would commit, and sync to
    // disk, on its own.
    raw.exec("BEGIN");
    for (int i = 0; i < 2000; ++i)
        raw.exec("INSERT INTO prefs VALUES('key-number-" + std::to_string(i) + "', " + std::to_string(i) + ")");
    raw.exec("COMMIT");
}

// Rewrites the whole file with one range replaced. The offset must lie within the file, or
// replace() throws; bytes running past the end would make the file longer.
void overwriteAt(const fs::path& file, std::size_t offset, const std::string& bytes) {
    std::string content = prefs_test::readBytes(file);
    content.replace(offset, bytes.size(), bytes);
    prefs_test::writeBytes(file, content);
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. `make` gets a path where nothing exists yet.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamageCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Several kinds of damage: files that are no database, sound databases whose schema is wrong,
// databases with broken pages, and a directory. The header case passes its length of 16 because
// the string constructor would otherwise stop before the final zero byte.
const std::vector<DamageCase> kDamageCases = {
    {"GarbageBytes", [](const fs::path& f) { prefs_test::writeBytes(f, garbage(8192)); }},
    {"SqliteHeaderThenGarbage",
     [](const fs::path& f) { prefs_test::writeBytes(f, garbage(8192, std::string("SQLite format 3\0", 16))); }},
    {"TextFile", [](const fs::path& f) { prefs_test::writeBytes(f, "Coin=100\nmusic=1\n"); }},
    {"WrongTable",
     [](const fs::path& f) {
         // SQLite itself finds nothing wrong with this file; only a look at its schema shows that
         // the prefs table is absent.
         RawDb raw(f);
         raw.exec("CREATE TABLE settings(name TEXT, v INTEGER)");
         raw.exec("INSERT INTO settings VALUES('Coin', 100)");
     }},
    {"PrefsWithTextValues",
     [](const fs::path& f) {
         RawDb raw(f);
         raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
         raw.exec("INSERT INTO prefs VALUES('Coin', '100')");
     }},
    {"PrefsWithoutPrimaryKey",
     [](const fs::path& f) { RawDb(f).exec("CREATE TABLE prefs(key TEXT, value INTEGER NOT NULL)"); }},
    {"PrefsWithExtraColumn",
     [](const fs::path& f) { RawDb(f).exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL, x)"); }},
    {"TruncatedDatabase",
     [](const fs::path& f) {
         writeGoodStore(f);
         // The first page, with SQLite's header, survives the cut, so the file still looks like a
         // database but lacks half of its pages.
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"CorruptedPages",
     [](const fs::path& f) {
         writeGoodStore(f);
         // With 4096-byte pages this overwrites pages 4 to 7. Page 1, which holds the header and
         // the schema, stays intact, so a check of those alone would pass.
         overwriteAt(f, 4096 * 3, garbage(4096 * 4));
     }},
    {"DirectoryInItsPlace", [](const fs::path& f) { fs::create_directory(f); }},
};

class SqlitePrefsDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override {
        // The log is shared by all tests in the process; clearing it keeps lines from an earlier
        // test out of the contains() checks. Printing is off because these tests cause errors on
        // purpose.
        Log::clear();
        Log::setPrinting(false);
    }
    void TearDown() override { Log::setPrinting(true); }
    fs::path file() const { return folder / "prefs.db"; }
    // Numbers start at 1: the first damaged file becomes prefs.db.damaged-1.
    fs::path aside(int n) const { return folder / ("prefs.db.damaged-" + std::to_string(n)); }
    prefs_test::TempFolder folder;
};

TEST_P(SqlitePrefsDamageTest, IsSetAsideAndTheStoreStartsFreshAndWorks) {
    GetParam().make(file());
    // Kind and content are recorded before the store opens, because opening it moves the damaged
    // item away. A directory has no bytes to compare, so only its type is checked later.
    const bool wasFile = fs::is_regular_file(file());
    const std::string original = wasFile ? prefs_test::readBytes(file()) : std::string();
    {
        SqlitePrefsStore store(folder.path());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(Log::contains("'" + file().string() + "' is damaged", LogLevel::Error));
        EXPECT_TRUE(Log::contains(aside(1).string(), LogLevel::Error));
        EXPECT_FALSE(store.hasKey("Coin"));
        EXPECT_EQ(store.getInt("Coin", 0), 0);
        store.setInt("Coin", 42);
        store.flush();
    }
    ASSERT_TRUE(fs::exists(aside(1)));
    if (wasFile)
        EXPECT_EQ(prefs_test::readBytes(aside(1)), original);
    else
        EXPECT_TRUE(fs::is_directory(aside(1)));

    // The first opening logged its errors on purpose; with those cleared, the checks below see
    // only what the second opening logs. A second set-aside file would mean that the fresh store
    // had itself been judged damaged.
    Log::clear();
    SqlitePrefsStore reopened(folder.path());
    EXPECT_EQ(reopened.getInt("Coin", 0), 42);
    EXPECT_FALSE(Log::contains("prefs", LogLevel::Warning));
    EXPECT_FALSE(fs::exists(aside(2)));
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reuses the paths and the log setup for plain TEST_F tests. They have no parameter, so GetParam()
// must not be called in them.
class SqlitePrefsDamageMoreTest : public SqlitePrefsDamageTest {};

TEST_F(SqlitePrefsDamageMoreTest, EachDamagedFileGetsItsOwnName) {
    // Each round damages the fresh file left by the round before; the store is destroyed at the
    // end of the loop body, before the next write. Round 2 finds damaged-1 taken and must use
    // damaged-2.
    for (int n = 1; n <= 3; ++n) {
        prefs_test::writeBytes(file(), "damage number " + std::to_string(n));
        SqlitePrefsStore store(folder.path());
        EXPECT_TRUE(store.isPersistent());
    }
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(prefs_test::readBytes(aside(n)), "damage number " + std::to_string(n));
}

// A journal beside a damaged file belongs to it: left behind, it would be
// played back into the fresh file.
TEST_F(SqlitePrefsDamageMoreTest, SideFilesMoveWithTheDamagedFile) {
    prefs_test::writeBytes(file(), garbage(4096));
    prefs_test::writeBytes(folder / "prefs.db-journal", garbage(2048));
    {
        SqlitePrefsStore store(folder.path());
        store.setInt("Coin", 5);
    }
    // The suffix goes after the number, since SQLite looks for a journal under the database's full
    // name plus "-journal". The set-aside pair therefore still belongs together.
    EXPECT_EQ(prefs_test::readBytes(folder / "prefs.db.damaged-1-journal"), garbage(2048));
    EXPECT_FALSE(fs::exists(folder / "prefs.db-journal"));
    EXPECT_EQ(SqlitePrefsStore(folder.path()).getInt("Coin", 0), 5);
}

// The file goes bad while the game runs: the next flush sets it aside and
// writes everything the store holds into a fresh file, so nothing is lost.
TEST_F(SqlitePrefsDamageMoreTest, DamageWhileOpenIsRepairedByTheNextFlush) {
    SqlitePrefsStore store(folder.path());
    store.setInt("Coin", 900);
    store.setInt("Bonus0", 1);
    store.setInt("gone", 1);
    store.flush();
    // Coin and Bonus0 are already flushed here and no longer pending. Writing only the pending
    // changes into the fresh file would lose them, so the repair has to write the full set.
    prefs_test::writeBytes(file(), garbage(8192));
    store.setInt("StageUnlock01", 1);
    store.deleteKey("gone");
    store.flush();
    EXPECT_TRUE(Log::contains("'" + file().string() + "' is damaged", LogLevel::Error));
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(prefs_test::readBytes(aside(1)), garbage(8192));

    SqlitePrefsStore reopened(folder.path());
    EXPECT_EQ(reopened.getInt("Coin", 0), 900);
    EXPECT_EQ(reopened.getInt("Bonus0", 0), 1);
    EXPECT_EQ(reopened.getInt("StageUnlock01", 0), 1);
    // The delete was pending when the file was replaced, so the rewrite must leave this key out
    // too.
    EXPECT_FALSE(reopened.hasKey("gone"));
}

}  // namespace
