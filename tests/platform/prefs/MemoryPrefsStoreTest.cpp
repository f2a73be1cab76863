// The test store's own helpers: flush counting and crash simulation.
#include <gtest/gtest.h>

#include <optional>

#include "platform/prefs/MemoryPrefsStore.h"

namespace {
using engine::MemoryPrefsStore;

TEST(MemoryPrefsStore, CountsEveryFlush) {
    MemoryPrefsStore store;
    EXPECT_EQ(store.flushCount(), 0u);
    store.flush();  // nothing pending still counts: a writer asked for it
    store.setInt("Coin", 1);
    store.flush();
    EXPECT_EQ(store.flushCount(), 2u);
}

// flushedValue() gives what the last flush saved, whatever has happened since.
TEST(MemoryPrefsStore, TellsWrittenFromFlushed) {
    MemoryPrefsStore store;
    store.setInt("Coin", 10);
    EXPECT_EQ(store.flushedValue("Coin"), std::nullopt);
    store.flush();
    store.setInt("Coin", 25);
    store.deleteKey("Coin");
    store.setInt("Bonus0", 1);
    // The later write of 25 and the delete are both unflushed, so the saved 10 still shows,
    // although hasKey() already reports the key as gone.
    EXPECT_EQ(store.flushedValue("Coin"), 10);
    EXPECT_EQ(store.flushedValue("Bonus0"), std::nullopt);
    EXPECT_FALSE(store.hasKey("Coin"));
}

// Leaves one change of each kind unflushed, an overwrite, a delete and a new key, and expects all
// three to be undone.
TEST(MemoryPrefsStore, DiscardUnflushedActsAsAKilledProcess) {
    MemoryPrefsStore store;
    store.setInt("Coin", 10);
    store.setInt("music", 1);
    store.flush();
    store.setInt("Coin", 99);
    store.deleteKey("music");
    store.setInt("countspin", 3);
    store.discardUnflushed();
    EXPECT_EQ(store.getInt("Coin", 0), 10);
    EXPECT_EQ(store.getInt("music", 0), 1);
    EXPECT_FALSE(store.hasKey("countspin"));
    EXPECT_FALSE(store.hasPendingChanges());
}

}  // namespace
