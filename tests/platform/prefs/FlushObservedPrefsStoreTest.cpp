/*
 * Tests a store wrapper that passes calls on to the store it owns and runs a callback when a flush
 * has made pending changes durable. A fake inner store with a switch for failing flushes shows the
 * difference between a flush that was tried and one that worked.
 */
#include <gtest/gtest.h>

#include "platform/prefs/FlushObservedPrefsStore.h"
#include "platform/prefs/MemoryPrefsStore.h"

using namespace engine;

namespace {
// A store whose flushes can be made to fail: the changes then stay pending.
class FlakyStore final : public PrefsStore {
public:
    bool failing = false;
    int getInt(std::string_view key, int d) const override { return inner.getInt(key, d); }
    void setInt(std::string_view key, int v) override {
        inner.setInt(key, v);
        pending = true;
    }
    bool hasKey(std::string_view key) const override { return inner.hasKey(key); }
    void deleteKey(std::string_view key) override {
        inner.deleteKey(key);
        pending = true;
    }
    void flush() override {
        // flush() returns nothing, so a pending flag left set is the one sign of failure a caller
        // can see.
        if (!failing) pending = false;
    }
    bool hasPendingChanges() const override { return pending; }

private:
    MemoryPrefsStore inner;
    bool pending = false;
};
}  // namespace

TEST(FlushObservedPrefsStore, TellsOnlyOfFlushesThatMadeChangesDurable) {
    auto inner = std::make_unique<FlakyStore>();
    // Taken before the move; the object keeps its address when the unique_ptr changes hands.
    FlakyStore& flaky = *inner;
    int told = 0;
    FlushObservedPrefsStore store(std::move(inner), [&] { ++told; });

    store.flush();
    EXPECT_EQ(told, 0) << "nothing was pending";

    store.setInt("Coin", 3);
    EXPECT_EQ(store.getInt("Coin", 0), 3);
    flaky.failing = true;
    store.flush();
    EXPECT_EQ(told, 0) << "the flush failed";
    EXPECT_TRUE(store.hasPendingChanges());

    flaky.failing = false;
    store.flush();
    EXPECT_EQ(told, 1);
    store.flush();
    EXPECT_EQ(told, 1);

    store.deleteKey("Coin");
    EXPECT_FALSE(store.hasKey("Coin"));
    store.flush();
    EXPECT_EQ(told, 2);
}

TEST(FlushObservedPrefsStore, FlushesAndTellsWhenDestroyed) {
    // Declared outside the block so that it outlives the store, whose destructor runs the
    // callback.
    int told = 0;
    {
        FlushObservedPrefsStore store(std::make_unique<FlakyStore>(), [&] { ++told; });
        store.setInt("Coin", 1);
    }
    EXPECT_EQ(told, 1);
}
