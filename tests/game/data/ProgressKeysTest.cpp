/*
 * Pins down the text of the keys that progress is saved under. Keys are a prefix followed by plain
 * indices, which makes them ambiguous once indices reach two digits, and the tests record that
 * behaviour as it is. They also cover the fixed keys, the lookup from a skill's list position to
 * its key, and the check for names that would land on a progress key.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/PrefsKey.h"
#include "data/ProgressKeys.h"

using Vestro::Game::Data::ProgressKeys;

namespace {

// The expected keys are written out in full and not built from the prefixes, so a change in a
// prefix or in the joining shows up as a failure.
struct StageKeyCase {
    int world;
    int stage;
    const char* unlock;
    const char* star;
};

TEST(ProgressKeysTest, StageKeysAreThePrefixThenWorldThenStageWithNoSeparator) {
    // The rows 1,12 and 11,2 expect the same text on purpose: "1" + "12" and "11" + "2" both give
    // 112.
    const StageKeyCase cases[] = {
        {0, 0, "StageUnlock00", "StageStar00"},    {0, 2, "StageUnlock02", "StageStar02"},
        {2, 0, "StageUnlock20", "StageStar20"},    {3, 10, "StageUnlock310", "StageStar310"},
        {10, 0, "StageUnlock100", "StageStar100"}, {1, 12, "StageUnlock112", "StageStar112"},
        {11, 2, "StageUnlock112", "StageStar112"}, {123, 45, "StageUnlock12345", "StageStar12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "," + std::to_string(c.stage));
        EXPECT_EQ(ProgressKeys::stageUnlockKey(c.world, c.stage), c.unlock);
        EXPECT_EQ(ProgressKeys::stageStarKey(c.world, c.stage), c.star);
    }
}

TEST(ProgressKeysTest, WorldOneStageTwelveSharesItsKeysWithWorldElevenStageTwo) {
    EXPECT_EQ(ProgressKeys::stageUnlockKey(1, 12), ProgressKeys::stageUnlockKey(11, 2));
    EXPECT_EQ(ProgressKeys::stageStarKey(1, 12), ProgressKeys::stageStarKey(11, 2));
    // ...while one-digit indices never meet.
    EXPECT_NE(ProgressKeys::stageUnlockKey(1, 2), ProgressKeys::stageUnlockKey(12, 0));
}

TEST(ProgressKeysTest, WorldAndBonusKeysAreThePrefixThenTheWorld) {
    const std::pair<int, const char*> bonus[] = {{0, "Bonus0"}, {7, "Bonus7"}, {12, "Bonus12"}};
    for (const auto& [w, key] : bonus) EXPECT_EQ(ProgressKeys::bonusKey(w), key);
    const std::pair<int, const char*> world[] = {{0, "World0"}, {9, "World9"}, {10, "World10"}};
    for (const auto& [w, key] : world) EXPECT_EQ(ProgressKeys::worldKey(w), key);
}

TEST(ProgressKeysTest, PrefixesAreTheWorldMapsNames) {
    EXPECT_EQ(ProgressKeys::WorldKey, "World");
    EXPECT_EQ(ProgressKeys::BonusKey, "Bonus");
    EXPECT_EQ(ProgressKeys::StageKeyUnlock, "StageUnlock");
    EXPECT_EQ(ProgressKeys::StageKeyStar, "StageStar");
}

TEST(ProgressKeysTest, ANegativeIndexKeepsItsSignAndAliasesNoRealKey) {
    // World -1 and stage 2 join to "-12". The minus sign keeps the key apart from those of indices
    // from zero up, which hold nothing but digits after the prefix.
    EXPECT_EQ(ProgressKeys::stageUnlockKey(-1, 2), "StageUnlock-12");
    EXPECT_EQ(ProgressKeys::bonusKey(-3), "Bonus-3");
}

// These strings are the save format: a changed one loses that value in every saved game.
TEST(ProgressKeysTest, FixedKeysAreTheSaveFormat) {
    const std::pair<std::string_view, const char*> keys[] = {
        {PrefsKey::LevelSkill1, "lvSkill1"},
        {PrefsKey::LevelSkill2, "lvSkill2"},
        {PrefsKey::LevelSkill3, "lvSkill3"},
        {PrefsKey::LevelSkill4, "lvSkill4"},
        {PrefsKey::LevelSkill5, "lvSkill5"},
        {PrefsKey::LevelSkill6, "lvSkill6"},
        {PrefsKey::Player_Coin, "Coin"},
        {PrefsKey::First_Play_Map, "FirstPlayMap"},
        {PrefsKey::First_Play_Char, "FirstPlayCharacter"},
        {PrefsKey::Count_Spin, "countspin"},
        {PrefsKey::Last_Play, "lastplay"},
        {PrefsKey::MUSIC, "music"},
        {PrefsKey::SOUND, "sound"},
    };
    for (const auto& [field, key] : keys) EXPECT_EQ(field, key);
}

TEST(ProgressKeysTest, SkillLevelKeysCoverListPositionsZeroToFiveOnly) {
    // Positions count from zero but the key names from one, so position 0 belongs to lvSkill1 and
    // position 5 to lvSkill6.
    const std::pair<int, std::string_view> keys[] = {{0, PrefsKey::LevelSkill1}, {1, PrefsKey::LevelSkill2},
                                                     {2, PrefsKey::LevelSkill3}, {3, PrefsKey::LevelSkill4},
                                                     {4, PrefsKey::LevelSkill5}, {5, PrefsKey::LevelSkill6}};
    for (const auto& [position, key] : keys) {
        auto got = ProgressKeys::skillLevelKey(position);
        ASSERT_TRUE(got.has_value()) << position;
        EXPECT_EQ(*got, key);
    }
    // Positions outside the list give an empty optional, so a caller has to check the result
    // before using it as a key.
    for (int position : {-1, 6, 7, 100}) EXPECT_FALSE(ProgressKeys::skillLevelKey(position).has_value()) << position;
}

TEST(ProgressKeysTest, NamesThatWouldShareASavedValueAreTold) {
    // A name clashes when it equals a fixed key, or is Bonus, StageUnlock or StageStar followed by
    // digits alone. The bare prefix, letters after it ("BonusHero", "StageUnlock0a") and another
    // case ("coin") do not clash, and neither does "World0", although worldKey(0) builds that same
    // text.
    const std::pair<const char*, bool> names[] = {
        {"Coin", true},    {"lvSkill3", true},       {"countspin", true},    {"Bonus0", true},
        {"Bonus12", true}, {"StageUnlock02", true},  {"StageStar112", true}, {"Vestro", false},
        {"Bonus", false},  {"BonusHero", false},     {"StageStar", false},   {"coin", false},
        {"World0", false}, {"StageUnlock0a", false},
    };
    for (const auto& [name, clashes] : names) EXPECT_EQ(ProgressKeys::clashesWithProgressKey(name), clashes) << name;
}

}  // namespace
