/*
 * Covers the character record and its unlock flag, which is kept in the prefs store under the
 * character's name and not in the record itself. Because the name is the whole key, records with
 * equal names share a flag, and a name equal to another saved key shares that key's value.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/CharacterInfor.h"
#include "data/PrefsKey.h"
#include "data/ProgressKeys.h"
#include "platform/prefs/MemoryPrefsStore.h"

using Vestro::Game::Data::CharacterInfor;

namespace {

CharacterInfor named(const char* name) {
    CharacterInfor c;
    c.Name = name;
    return c;
}

TEST(CharacterInforTest, ARecordCreatedWithoutAPriceCosts999) {
    CharacterInfor c;
    EXPECT_EQ(c.moneyToUnlock, 999);
    EXPECT_EQ(c.IdSkill, 0);
    EXPECT_EQ(c.Health, 0);
    EXPECT_TRUE(c.Name.empty());
    EXPECT_TRUE(c.SpriteAvatar.empty());
}

TEST(CharacterInforTest, GetUnlockIsTrueOnlyForASavedOne) {
    // An empty optional means the key was never written. Just the value 1 counts as unlocked, so 2
    // and -1 read as locked even though they are not zero.
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& [saved, unlocked] : cases) {
        engine::MemoryPrefsStore prefs;
        if (saved) prefs.setInt("Vestro", *saved);
        EXPECT_EQ(named("Vestro").GetUnlock(prefs), unlocked) << (saved ? *saved : -999);
    }
}

TEST(CharacterInforTest, SetUnlockStoresOneOrZeroUnderTheNameAndFlushes) {
    engine::MemoryPrefsStore prefs;
    // The record can be const because SetUnlock changes the store and leaves the record alone.
    const CharacterInfor c = named("Vestro");

    c.SetUnlock(prefs, true);
    EXPECT_EQ(prefs.flushCount(), 1u);
    // Looks at what was flushed, not at the pending value, so a SetUnlock that forgot to flush
    // would fail here.
    EXPECT_EQ(prefs.flushedValue("Vestro"), 1);
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_TRUE(c.GetUnlock(prefs));

    c.SetUnlock(prefs, false);
    EXPECT_EQ(prefs.flushCount(), 2u);
    EXPECT_EQ(prefs.flushedValue("Vestro"), 0);
    EXPECT_FALSE(c.GetUnlock(prefs));
}

TEST(CharacterInforTest, SetUnlockFlushesWritesOthersLeftPending) {
    engine::MemoryPrefsStore prefs;
    prefs.setInt(PrefsKey::Player_Coin, 40);  // a writer that leaves flushing to the next one
    named("Vestro").SetUnlock(prefs, true);
    EXPECT_EQ(prefs.flushedValue(PrefsKey::Player_Coin), 40);
}

TEST(CharacterInforTest, RecordsWithOneNameShareOneFlag) {
    engine::MemoryPrefsStore prefs;
    named("Twin").SetUnlock(prefs, true);
    EXPECT_TRUE(named("Twin").GetUnlock(prefs));
    EXPECT_FALSE(named("twin").GetUnlock(prefs));  // keys are case-sensitive
}

TEST(CharacterInforTest, ANameEqualToAnotherKeySharesItsValue) {
    engine::MemoryPrefsStore prefs;
    prefs.setInt(PrefsKey::Player_Coin, 500);
    const CharacterInfor coin = named("Coin");
    // The clash is told by clashesWithProgressKey, but SetUnlock does not check for it: the write
    // below replaces the 500 coins with 1.
    EXPECT_TRUE(Vestro::Game::Data::ProgressKeys::clashesWithProgressKey(coin.Name));
    coin.SetUnlock(prefs, true);
    EXPECT_EQ(prefs.getInt(PrefsKey::Player_Coin, 0), 1);
}

}  // namespace
