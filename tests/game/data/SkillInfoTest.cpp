/*
 * Pins down how a skill's upgrade table turns into a highest level, a price and extra seconds.
 * skillWith builds a skill from rows and a current level, and a table of cases runs the same five
 * queries on each. Start-up sums the bonuses up to the saved level, while an upgrade looks only at
 * the next level. The remaining tests cover levels outside the table, overflow and the check that
 * names a misplaced row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/SkillInfo.h"

using Vestro::Game::Data::SkillInfo;
using Vestro::Game::Data::UpgradeSkill;

namespace {

SkillInfo skillWith(std::vector<UpgradeSkill> rows, int level) {
    SkillInfo s;
    s.upgrades = std::move(rows);
    s.level = level;
    return s;
}

// {level, costUpgrade, bonusTime}
const std::vector<UpgradeSkill> kThreeRows = {{2, 100, 5}, {3, 200, 7}, {4, 300, 9}};

struct RuleCase {
    const char* what;
    std::vector<UpgradeSkill> rows;
    int level;
    int maxLevel;
    bool canUpgrade;
    int bonusUpToLevel;  // what start-up adds for this saved level
    int nextPrice;       // charge for level + 1
    int nextBonus;       // seconds level + 1 adds
};

TEST(SkillInfoTest, DurationAndPriceRules) {
    const RuleCase cases[] = {
        {"empty table", {}, 1, 1, false, 0, 0, 0},
        {"three rows, level 1", kThreeRows, 1, 4, true, 0, 100, 5},
        {"three rows, level 3", kThreeRows, 3, 4, true, 12, 300, 9},
        {"three rows, highest level", kThreeRows, 4, 4, false, 21, 0, 0},
        {"two rows for level 2: the last charges, both count at start-up",
         {{2, 100, 5}, {2, 150, 6}},
         2,
         3,
         true,
         11,
         0,
         0},
        {"two rows for level 2, seen from level 1", {{2, 100, 5}, {2, 150, 6}}, 1, 3, true, 0, 150, 6},
        {"a row of level 1 counts at start-up", {{1, 0, 4}, {2, 50, 3}}, 1, 3, true, 4, 50, 3},
        {"no row for the next level", {{2, 100, 5}, {4, 300, 9}}, 2, 3, true, 5, 0, 0},
        {"rows out of order still count by their level", {{3, 200, 7}, {2, 100, 5}}, 2, 3, true, 5, 200, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkillInfo s = skillWith(c.rows, c.level);
        // Follows the number of rows, not the levels in them: rows for levels 2 and 4 give 3, and
        // an empty table gives 1.
        EXPECT_EQ(s.maxLevel(), c.maxLevel);
        EXPECT_EQ(s.canUpgrade(), c.canUpgrade);
        // Adds every row up to the level, duplicates included: two rows for level 2 with 5 and 6
        // give 11. The lookups for a single level below take the last such row, so 150 and 6.
        EXPECT_EQ(s.bonusTimeUpTo(c.level), c.bonusUpToLevel);
        EXPECT_EQ(s.priceOfLevel(c.level + 1), c.nextPrice);
        EXPECT_EQ(s.bonusTimeOfLevel(c.level + 1), c.nextBonus);
    }
}

TEST(SkillInfoTest, SavedLevelThreeGivesTheAuthoredDurationPlusBothBonuses) {
    SkillInfo s = skillWith(kThreeRows, 3);
    s.timeLife = 10;
    // The sum excludes the authored duration, so it must be added exactly once: 10 + (5 + 7) = 22.
    s.timeLife += s.bonusTimeUpTo(s.level);
    EXPECT_EQ(s.timeLife, 22);
}

TEST(SkillInfoTest, NoUpgradeAboveTheHighestLevel) {
    // A level above the table (a saved value from larger content) cannot upgrade either.
    EXPECT_FALSE(skillWith(kThreeRows, 9).canUpgrade());
    // With no rows the highest level is 1, so level 2 is already above it.
    EXPECT_FALSE(skillWith({}, 2).canUpgrade());
    EXPECT_TRUE(skillWith({}, 0).canUpgrade());  // below the lowest level: only before start-up
}

TEST(SkillInfoTest, BonusSumSaturatesInsteadOfOverflowing) {
    // Adding the two bonuses as plain ints would be signed overflow, which is undefined behaviour.
    SkillInfo s = skillWith({{2, 0, INT_MAX}, {3, 0, INT_MAX}}, 3);
    EXPECT_EQ(s.bonusTimeUpTo(3), INT_MAX);
}

TEST(SkillInfoTest, UpgradeRowsOutOfStepWithTheirPositionAreNamed) {
    const std::pair<std::vector<UpgradeSkill>, const char*> cases[] = {
        {{}, ""},
        {kThreeRows, ""},
        {{{2, 100, 5}, {4, 300, 9}}, "upgrades[1].level is 4, expected 3"},
        {{{1, 100, 5}}, "upgrades[0].level is 1, expected 2"},
        {{{2, 100, 5}, {2, 150, 6}}, "upgrades[1].level is 2, expected 3"},
    };
    // The row at index i must hold level i + 2, so index 1 expects 3. An empty string means the
    // table is in step.
    for (const auto& [rows, problem] : cases) EXPECT_EQ(skillWith(rows, 1).upgradeRowsProblem(), problem);
}

}  // namespace
