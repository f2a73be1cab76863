// The SQLite store on disk: what reaches the file and when, the file's shape,
// and rows other programs may have left in it.
#include <climits>
#include <filesystem>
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

// The file name comes from the store's own constant, so raw connections and the store open the
// same file. Each test gets a new fixture, and with it a new, empty folder.
class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setPrinting(false);
    }
    void TearDown() override { Log::setPrinting(true); }
    fs::path file() const { return folder / SqlitePrefsStore::kFileName; }
    prefs_test::TempFolder folder;
};

TEST_F(SqlitePrefsStoreTest, OnlyFlushedChangesReachTheFile) {
    SqlitePrefsStore writer(folder.path());
    writer.setInt("Coin", 120);
    writer.setInt("Bonus0", 1);
    writer.flush();
    // An overwrite, an insert and a delete, all held in the writer's memory until its next flush.
    writer.setInt("Coin", 300);
    writer.setInt("countspin", 4);
    writer.deleteKey("Bonus0");
    {
        // A second store on the same file sees what is on disk, not what the writer holds: Coin is
        // still 120 and Bonus0 still exists. It changes nothing, so its own destruction has
        // nothing to write.
        SqlitePrefsStore reader(folder.path());
        EXPECT_EQ(reader.getInt("Coin", 0), 120);
        EXPECT_EQ(reader.getInt("Bonus0", 0), 1);
        EXPECT_FALSE(reader.hasKey("countspin"));
    }
    writer.flush();
    SqlitePrefsStore reader(folder.path());
    EXPECT_EQ(reader.getInt("Coin", 0), 300);
    EXPECT_FALSE(reader.hasKey("Bonus0"));
    EXPECT_EQ(reader.getInt("countspin", 0), 4);
    EXPECT_FALSE(Log::contains("prefs", LogLevel::Warning));
}

// Nothing here calls flush(); the end of each scope does the writing. The second scope leaves only
// a delete pending, which shows that deletes are flushed on destruction as well as sets.
TEST_F(SqlitePrefsStoreTest, DestructionFlushesPendingChanges) {
    {
        SqlitePrefsStore store(folder.path());
        store.setInt("lvSkill3", 4);
        store.setInt("music", 1);
    }
    {
        SqlitePrefsStore store(folder.path());
        EXPECT_EQ(store.getInt("lvSkill3", 1), 4);
        EXPECT_EQ(store.getInt("music", 0), 1);
        store.deleteKey("music");
    }
    SqlitePrefsStore store(folder.path());
    EXPECT_FALSE(store.hasKey("music"));
    EXPECT_EQ(store.getInt("lvSkill3", 1), 4);
}

// The first flush puts a=1 and b=1 into the file, so a wrong order in the second one would show: a
// would be missing if its delete came last, and b would read 5 if its set did.
TEST_F(SqlitePrefsStoreTest, LastChangeToAKeyInOneFlushWins) {
    {
        SqlitePrefsStore store(folder.path());
        store.setInt("a", 1);
        store.setInt("b", 1);
        store.flush();
        store.deleteKey("a");
        store.setInt("a", 9);  // delete then set
        store.setInt("b", 5);
        store.deleteKey("b");  // set then delete
        store.setInt("c", 2);
        store.setInt("c", 3);
        store.flush();
    }
    SqlitePrefsStore store(folder.path());
    EXPECT_EQ(store.getInt("a", 0), 9);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getInt("c", 0), 3);
}

TEST_F(SqlitePrefsStoreTest, ExtremeValuesAndOddKeysSurviveReopen) {
    const auto& keys = prefs_test::oddKeys();
    {
        SqlitePrefsStore store(folder.path());
        store.setInt("max", INT_MAX);
        store.setInt("min", INT_MIN);
        // Each key's value is its index. Reading back with a default of -1 then tells a lost key
        // from the first one, whose stored value is 0.
        for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
    }
    SqlitePrefsStore store(folder.path());
    EXPECT_EQ(store.getInt("max", 0), INT_MAX);
    EXPECT_EQ(store.getInt("min", 0), INT_MIN);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i)) << i;
    RawDb raw(file());
    // The 12 odd keys plus max and min make 14 rows; a lost key, or two keys merged into one,
    // would lower the count.
    EXPECT_EQ(raw.single("SELECT count(*) FROM prefs"), std::to_string(keys.size() + 2));
    // Doubled quotes stand for one quote in SQL, so this looks up the first odd key, stored with
    // its index 0. That the table can be queried at all shows the key was bound as data and not
    // run.
    EXPECT_EQ(raw.single("SELECT value FROM prefs WHERE key = '''; DROP TABLE prefs; --'"), "0");
}

TEST_F(SqlitePrefsStoreTest, FileIsOneTableWithARollbackJournal) {
    {
        SqlitePrefsStore store(folder.path());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.filePath(), file());
        // A real write is needed before looking for side files. The check runs while the store is
        // still open because closing the last connection would remove -wal and -shm and hide them.
        store.setInt("Coin", 1);
        store.flush();
        // Between flushes the save is the one file.
        for (const char* side : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(file().string() + side)) << side;
    }
    RawDb raw(file());
    // The filter leaves out SQLite's own objects, such as the automatic index behind the TEXT
    // primary key. The sql column keeps the text of the CREATE statement, so the comparison
    // further down is sensitive to spacing.
    const auto schema = raw.rows("SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
    ASSERT_EQ(schema.size(), 1u);
    EXPECT_EQ(schema[0][0], "table");
    EXPECT_EQ(schema[0][1], "prefs");
    EXPECT_EQ(schema[0][2], "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    // WAL mode is recorded in the file itself, so a store that had switched to it would show up
    // here even through a new connection.
    EXPECT_EQ(raw.single("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(raw.single("SELECT typeof(value) FROM prefs WHERE key = 'Coin'"), "integer");
}

TEST_F(SqlitePrefsStoreTest, CreatesAMissingDataFolder) {
    // Three levels are missing, so creating only the last folder would not be enough.
    const fs::path nested = folder / "a" / "b" / "data";
    {
        SqlitePrefsStore store(nested);
        store.setInt("Coin", 3);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.db"));
    EXPECT_EQ(SqlitePrefsStore(nested).getInt("Coin", 0), 3);
}

TEST_F(SqlitePrefsStoreTest, UnusableFolderLeavesAWorkingInMemoryStore) {
    prefs_test::writeBytes(folder / "plain-file", "not a folder");
    // A path below a regular file can never become a folder, whatever rights the test runs with,
    // which makes this failure reliable.
    const fs::path impossible = folder / "plain-file" / "data";
    SqlitePrefsStore store(impossible);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(Log::contains(impossible.string(), LogLevel::Error));
    EXPECT_EQ(store.getInt("Coin", 5), 5);
    store.setInt("Coin", 8);
    store.flush();
    EXPECT_EQ(store.getInt("Coin", 0), 8);
    // The flush had nowhere to write, so the change remains pending, yet it can still be read from
    // memory.
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(prefs_test::readBytes(folder / "plain-file"), "not a folder");
}

// Rows another program may leave: each bad value reads as absent, with a
// warning naming the file and the key, and stays in the file until replaced.
TEST_F(SqlitePrefsStoreTest, ValuesThatAreNotInt32ReadAsAbsent) {
    // `sqlValue` is pasted into the INSERT as it stands, so text values carry their own quotes.
    // `expected` is used only when `readable` is true.
    struct Row {
        const char* key;
        const char* sqlValue;
        bool readable;
        int expected;
    };
    // The column's integer affinity turns '42' into the number 42 on insert, while 'abc', 1.5 and
    // the blob keep their own types; NOT NULL stops none of them. big and small lie one beyond the
    // 32-bit limits that max and min sit on.
    const std::vector<Row> rows = {
        {"max", "2147483647", true, INT_MAX},
        {"min", "-2147483648", true, INT_MIN},
        {"numericText", "'42'", true, 42},
        {"big", "2147483648", false, 0},
        {"small", "-2147483649", false, 0},
        {"huge", "9223372036854775807", false, 0},
        {"real", "1.5", false, 0},
        {"text", "'abc'", false, 0},
        {"blob", "x'0102'", false, 0},
    };
    {
        RawDb raw(file());
        raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        for (const auto& r : rows)
            raw.exec(std::string("INSERT INTO prefs VALUES('") + r.key + "', " + r.sqlValue + ")");
        // SQLite allows null in a primary key that is not an INTEGER PRIMARY KEY, so this row is
        // accepted. The blob key below it also keeps its type, as TEXT affinity does not convert
        // blobs.
        raw.exec("INSERT INTO prefs VALUES(NULL, 1)");
        raw.exec("INSERT INTO prefs VALUES(x'6b6579', 1)");
    }
    {
        SqlitePrefsStore store(folder.path());
        EXPECT_TRUE(store.isPersistent());
        for (const auto& r : rows) {
            EXPECT_EQ(store.hasKey(r.key), r.readable) << r.key;
            // The default of -7 matches no expected value, so a bad row that was read as 0 would
            // be noticed.
            EXPECT_EQ(store.getInt(r.key, -7), r.readable ? r.expected : -7) << r.key;
            if (!r.readable) {
                EXPECT_TRUE(Log::contains(std::string("key '") + r.key + "'", LogLevel::Warning)) << r.key;
            }
        }
        EXPECT_TRUE(Log::contains(file().string(), LogLevel::Warning));
        EXPECT_TRUE(Log::contains("null key", LogLevel::Warning));
        EXPECT_TRUE(Log::contains("blob key", LogLevel::Warning));
        EXPECT_FALSE(Log::contains("damaged", LogLevel::Error));
        // One bad row is replaced, one deleted and one new key added. The delete must reach the
        // file even though the store reports that key as absent.
        store.setInt("big", 5);
        store.deleteKey("text");
        store.setInt("other", 1);
    }
    RawDb raw(file());
    EXPECT_EQ(raw.single("SELECT value FROM prefs WHERE key = 'big'"), "5");
    EXPECT_EQ(raw.single("SELECT count(*) FROM prefs WHERE key = 'text'"), "0");
    EXPECT_EQ(raw.single("SELECT value FROM prefs WHERE key = 'real'"), "1.5");
    EXPECT_EQ(raw.single("SELECT value FROM prefs WHERE key = 'huge'"), "9223372036854775807");
    // Nine listed rows plus the null and blob keys make 11; deleting text and adding other leaves
    // 11. The unreadable rows nobody touched are still there.
    EXPECT_EQ(raw.single("SELECT count(*) FROM prefs"), std::to_string(rows.size() + 2));
}

TEST_F(SqlitePrefsStoreTest, ObjectsBesideTheTableAreToleratedWithAWarning) {
    {
        RawDb raw(file());
        raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        raw.exec("INSERT INTO prefs VALUES('Coin', 77)");
        raw.exec("CREATE TABLE notes(text TEXT)");
        // Any UPDATE on prefs would empty the table, so this trigger turns an ordinary save into a
        // loss of all keys if it is allowed to run.
        raw.exec("CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END");
    }
    {
        SqlitePrefsStore store(folder.path());
        EXPECT_EQ(store.getInt("Coin", 0), 77);
        EXPECT_TRUE(Log::contains("table 'notes'", LogLevel::Warning));
        EXPECT_TRUE(Log::contains("trigger 'wipe'", LogLevel::Warning));
        // Coin already has a row, so this write changes an existing value, the case the trigger
        // waits for.
        store.setInt("Coin", 78);
        store.setInt("Bonus0", 1);
    }
    // The file's trigger never ran on our writes.
    SqlitePrefsStore store(folder.path());
    EXPECT_EQ(store.getInt("Coin", 0), 78);
    EXPECT_EQ(store.getInt("Bonus0", 0), 1);
}

// A flush is one transaction: when one of its writes fails, none of them
// lands, the changes stay pending and readable, and a later flush writes them.
TEST_F(SqlitePrefsStoreTest, FailedFlushWritesNothingAndKeepsItsChanges) {
    {
        RawDb raw(file());
        // The CHECK gives SQLite a reason to refuse one particular value while the other writes
        // succeed, so the flush fails part of the way through.
        raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL CHECK(value < 1000))");
        raw.exec("INSERT INTO prefs VALUES('Coin', 10)");
    }
    SqlitePrefsStore store(folder.path());
    store.setInt("Coin", 20);    // written first (keys go in order) ...
    store.setInt("Gold", 5000);  // ... then this one is refused
    store.flush();
    EXPECT_TRUE(Log::contains("key 'Gold'", LogLevel::Error));
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(store.getInt("Coin", 0), 20);
    EXPECT_EQ(store.getInt("Gold", 0), 5000);
    {
        RawDb raw(file());
        // Coin was written before Gold was refused, so finding 10 here and not 20 shows that the
        // earlier write was rolled back.
        EXPECT_EQ(raw.single("SELECT value FROM prefs WHERE key = 'Coin'"), "10");
        EXPECT_EQ(raw.single("SELECT count(*) FROM prefs"), "1");
    }
    // 500 passes the CHECK. Coin is not set again, so its 20 can reach the file only because the
    // failed flush kept it pending.
    store.setInt("Gold", 500);
    store.flush();
    EXPECT_FALSE(store.hasPendingChanges());
    RawDb raw(file());
    EXPECT_EQ(raw.single("SELECT value FROM prefs WHERE key = 'Coin'"), "20");
    EXPECT_EQ(raw.single("SELECT value FROM prefs WHERE key = 'Gold'"), "500");
}

}  // namespace
