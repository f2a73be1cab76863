// What every PrefsStore promises, run against each implementation.
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {
using engine::PrefsStore;

struct MemoryKind {
    std::unique_ptr<PrefsStore> make() { return std::make_unique<engine::MemoryPrefsStore>(); }
};
struct SqliteKind {
    // Belongs to the kind, which the fixture declares before its store, so the folder is still
    // there while a store uses it.
    prefs_test::TempFolder folder;
    std::unique_ptr<PrefsStore> make() { return std::make_unique<engine::SqlitePrefsStore>(folder.path()); }
};

// Each test below runs once per kind, and the kind's make() is the only thing that differs between
// the runs.
template <class Kind>
class PrefsStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties the log first, so the check in TearDown sees only what this test caused.
        engine::Log::clear();
        store = kind.make();
    }
    void TearDown() override {
        // Closes the store before the log is checked, so that warnings raised while closing count
        // too.
        store.reset();
        // None of these cases is a fault of the file: nothing may complain.
        EXPECT_FALSE(engine::Log::contains("prefs", engine::LogLevel::Warning));
    }
    Kind kind;
    std::unique_ptr<PrefsStore> store;
};

using Kinds = ::testing::Types<MemoryKind, SqliteKind>;
class KindNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryKind> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PrefsStoreContract, Kinds, KindNames);

// The two limits would expose a store that keeps fewer than 32 bits or loses the sign.
const std::vector<int> kValues = {0, 1, -1, 10000, INT_MAX, INT_MIN};

TYPED_TEST(PrefsStoreContract, AbsentKeyReadsTheDefaultGiven) {
    // Trying several defaults rules out a store that answers with a fixed value. The this-> is
    // needed because the base class depends on the template parameter.
    for (int d : kValues) EXPECT_EQ(this->store->getInt("Coin", d), d);
    EXPECT_FALSE(this->store->hasKey("Coin"));
    EXPECT_FALSE(this->store->hasPendingChanges());
}

TYPED_TEST(PrefsStoreContract, WriteIsReadBackAtOnceWithoutFlush) {
    for (int v : kValues) {
        this->store->setInt("Coin", v);
        // The default 12345 is not among the values, so a lost write cannot pass for a good one.
        EXPECT_EQ(this->store->getInt("Coin", 12345), v);
        EXPECT_TRUE(this->store->hasKey("Coin"));
    }
    EXPECT_TRUE(this->store->hasPendingChanges());
    EXPECT_FALSE(this->store->hasKey("lvSkill1"));
}

TYPED_TEST(PrefsStoreContract, KeysAreCaseSensitiveAndIndependent) {
    this->store->setInt("Coin", 5);
    this->store->setInt("coin", 6);
    this->store->setInt("StageStar02", 3);
    EXPECT_EQ(this->store->getInt("Coin", 0), 5);
    EXPECT_EQ(this->store->getInt("coin", 0), 6);
    EXPECT_EQ(this->store->getInt("COIN", -1), -1);
    EXPECT_EQ(this->store->getInt("StageStar02", 0), 3);
    // "StageStar0" is the beginning of a stored key and must not match it.
    EXPECT_EQ(this->store->getInt("StageStar0", 0), 0);
}

TYPED_TEST(PrefsStoreContract, DeleteMakesTheKeyAbsentAndLeavesOthers) {
    this->store->setInt("music", 1);
    this->store->setInt("sound", 1);
    // Flushed first, so that the delete has to act on a saved key and counts as a new pending
    // change.
    this->store->flush();
    this->store->deleteKey("music");
    EXPECT_TRUE(this->store->hasPendingChanges());
    EXPECT_FALSE(this->store->hasKey("music"));
    EXPECT_EQ(this->store->getInt("music", 0), 0);
    EXPECT_EQ(this->store->getInt("sound", 0), 1);
    // Deleting a key that was never set is allowed and does not create it.
    this->store->deleteKey("never-set");
    EXPECT_FALSE(this->store->hasKey("never-set"));
    this->store->setInt("music", 7);
    EXPECT_EQ(this->store->getInt("music", 0), 7);
}

TYPED_TEST(PrefsStoreContract, FlushEndsPendingAndKeepsValues) {
    this->store->setInt("countspin", 2);
    // The key is absent, so the flush handles a delete with nothing to remove alongside a real
    // write.
    this->store->deleteKey("lastplay");
    this->store->flush();
    EXPECT_FALSE(this->store->hasPendingChanges());
    EXPECT_EQ(this->store->getInt("countspin", 0), 2);
    this->store->flush();  // nothing pending: harmless
    EXPECT_EQ(this->store->getInt("countspin", 0), 2);
    this->store->setInt("countspin", 1);
    EXPECT_TRUE(this->store->hasPendingChanges());
}

TYPED_TEST(PrefsStoreContract, OddKeysRoundTripAndStayApart) {
    // Writes every key before reading any back, each with its own value: if two keys were stored
    // as one, the earlier would return the later one's number.
    for (std::size_t i = 0; i < prefs_test::oddKeys().size(); ++i)
        this->store->setInt(prefs_test::oddKeys()[i], static_cast<int>(i) + 100);
    this->store->flush();
    for (std::size_t i = 0; i < prefs_test::oddKeys().size(); ++i)
        EXPECT_EQ(this->store->getInt(prefs_test::oddKeys()[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    // None of the odd keys may end up stored under the plain key "nul".
    EXPECT_EQ(this->store->getInt("nul", -1), -1);
}

}  // namespace
