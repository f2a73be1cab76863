// Skill levels: start-up from the saved levels, buying a level, the reset,
// look-up, registration, and the shipped skill records.
#include <gtest/gtest.h>

#include <set>

#include "SkillTestKit.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace skilltest {
namespace {

using Records = std::vector<std::shared_ptr<SkillInfo>>;

// Buying and resetting answer through the alert dialog, so each case here starts with one in the
// scene. The case that needs no dialog has a fixture of its own further down.
class SkillManagerTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        // The switch belongs to the log as a whole, so TearDown turns it back on for the tests
        // that follow. Messages are still recorded while it is off, and the log expectations below
        // depend on that.
        engine::Log::setPrinting(false);
        installAlert();
    }
    void TearDown() override {
        engine::Log::setPrinting(true);
        SkillFixture::TearDown();
    }
    // Each row holds the level it leads to, its price and the seconds it adds. Bonuses add up: a
    // 10 s skill lasts 15 s at level 2, 22 s at level 3 and 31 s at level 4.
    static std::vector<UpgradeSkill> rows() { return {{2, 100, 5}, {3, 150, 7}, {4, 200, 9}}; }
    static Records six() {
        Records r;
        // Ids run from 10 to 15 so that an id can't be mistaken for a position. Saved levels go by
        // position: the record at position i belongs to the key "lvSkill" followed by i + 1.
        for (int i = 0; i < 6; ++i) r.push_back(record(10 + i, 10, 0, 0, 0, rows()));
        return r;
    }
};

struct StartUp {
    const char* name;
    int saved;  // 0: nothing saved
    int level;
    int timeLife;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const StartUp& c, std::ostream* os) { *os << c.name; }

class SkillStartUpTest : public SkillManagerTest, public ::testing::WithParamInterface<StartUp> {};

TEST_P(SkillStartUpTest, LevelAndDurationFollowTheSavedLevel) {
    const StartUp c = GetParam();
    // The level has to be saved before manager() runs, because the one frame inside that call
    // reads it. Key 3 belongs to position 2.
    if (c.saved) prefs.setInt("lvSkill3", c.saved);
    auto& m = manager(six());
    const SkillInfo& s = *m.skillInfos[2];
    EXPECT_EQ(s.level, c.level);
    EXPECT_EQ(s.timeLife, c.timeLife);
    // The other five records have nothing saved and must stay at level 1, so a level applied to a
    // neighbouring position shows up here.
    for (int i : {0, 1, 3, 4, 5}) {
        EXPECT_EQ(m.skillInfos[i]->level, 1) << i;
        EXPECT_EQ(m.skillInfos[i]->timeLife, 10) << i;
    }
    if (c.saved) {
        EXPECT_EQ(prefs.getInt("lvSkill3", -1), c.saved) << "a saved value is never rewritten at start-up";
    }
}

// Levels outside 1 to 4 are pulled to the nearest end: -2 starts as level 1 with 10 s, and 99
// starts as level 4 with 10 + 5 + 7 + 9 = 31 s. The stored value keeps the odd number.
INSTANTIATE_TEST_SUITE_P(Levels, SkillStartUpTest,
                         ::testing::Values(StartUp{"nothingSaved", 0, 1, 10}, StartUp{"level2", 2, 2, 15},
                                           StartUp{"level3", 3, 3, 22}, StartUp{"highest", 4, 4, 31},
                                           StartUp{"belowOne", -2, 1, 10}, StartUp{"pastHighest", 99, 4, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillManagerTest, OutOfRangeSavedLevelIsNamedInTheLog) {
    prefs.setInt("lvSkill2", 99);
    manager(six());
    // The message must carry both the key and the number as saved, not the level it was reduced
    // to.
    EXPECT_TRUE(engine::Log::contains("'lvSkill2' is 99", engine::LogLevel::Warning));
}

TEST_F(SkillManagerTest, RowsOfLevelOneCountAtStartUpAndEachSavedKeyGoesToItsPosition) {
    auto r = six();
    // Row 1 is already reached at level 1, so the duration is 10 + 3 = 13 s. The +5 of row 2 must
    // stay out.
    r[0]->upgrades = {{1, 0, 3}, {2, 100, 5}};
    // This saves 1, 2, 3, 1, 2, 3. Neighbouring positions differ, so a mapping that is off by one
    // fails.
    for (int i = 0; i < 6; ++i) prefs.setInt("lvSkill" + std::to_string(i + 1), i % 3 + 1);
    auto& m = manager(r);
    EXPECT_EQ(m.skillInfos[0]->timeLife, 13);  // level 1: only the level-1 row
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.skillInfos[i]->level, i % 3 + 1) << i;
}

TEST_F(SkillManagerTest, DuplicateRowsBothCountAtStartUp) {
    auto r = six();
    r[1]->upgrades = {{2, 100, 5}, {2, 300, 8}};
    prefs.setInt("lvSkill2", 2);
    // Start-up adds every row whose level has been reached, so two rows for level 2 give 10 + 5 +
    // 8 = 23 s. Buying behaves differently and takes just the last such row.
    EXPECT_EQ(manager(r).skillInfos[1]->timeLife, 23);
}

TEST_F(SkillManagerTest, RecordsPastTheSixthStartAtLevelOne) {
    auto r = six();
    // This record sits at position 6, after the six that have a saved level. It keeps its own 6 s
    // because none of its rows is reached at level 1.
    r.push_back(record(99, 6, 0, 0, 0, rows()));
    auto& m = manager(r);
    EXPECT_EQ(m.skillInfos[6]->level, 1);
    EXPECT_EQ(m.skillInfos[6]->timeLife, 6);
}

TEST_F(SkillManagerTest, FewerThanSixRecordsStartWithAWarning) {
    Records r{record(1, 7, 0, 0, 0, rows())};
    prefs.setInt("lvSkill1", 2);
    // A short list is reported but still used: the single record gets its saved level 2.
    auto& m = manager(r);
    EXPECT_EQ(m.skillInfos[0]->level, 2);
    EXPECT_TRUE(engine::Log::contains("skillInfos holds 1 records", engine::LogLevel::Warning));
}

struct LevelUp {
    const char* name;
    int coins;      // saved balance; -1: nothing saved
    int fromLevel;  // saved level of position 2
    bool accepted;
    int coinsAfter;  // -1: still nothing saved
    int levelAfter;
    int timeLifeAfter;
};
void PrintTo(const LevelUp& c, std::ostream* os) { *os << c.name; }

class SkillLevelUpTest : public SkillManagerTest, public ::testing::WithParamInterface<LevelUp> {};

TEST_P(SkillLevelUpTest, BuysTheNextLevelOrRefusesChangingNothing) {
    const LevelUp c = GetParam();
    if (c.coins >= 0) prefs.setInt("Coin", c.coins);
    prefs.setInt("lvSkill3", c.fromLevel);
    auto& m = manager(six());
    engine::Log::clear();
    // Taken after start-up, so the comparison below covers the purchase alone.
    const auto flushes = prefs.flushCount();

    // With 150 coins at level 2 the row for level 3 costs 150, which leaves 0 coins and 10 + 5 + 7
    // = 22 s. With 100 coins the same purchase is refused. At level 4 no balance is enough, and
    // the refusal uses the same text.
    m.LevelUpSkill(*m.skillInfos[2]);

    // The default of -1 stands for a missing key, so a refused purchase must not create a balance
    // of 0 either.
    EXPECT_EQ(prefs.getInt("Coin", -1), c.coinsAfter);
    EXPECT_EQ(prefs.getInt("lvSkill3", -1), c.levelAfter);
    EXPECT_EQ(m.skillInfos[2]->level, c.levelAfter);
    EXPECT_EQ(m.skillInfos[2]->timeLife, c.timeLifeAfter);
    EXPECT_EQ(shownAlert(), c.accepted ? "Level up success !!" : "Not enough gold !!");
    EXPECT_TRUE(alertIsConfirmOnly());
    EXPECT_EQ(prefs.flushCount(), flushes) << "a level-up leaves flushing to the store";
    for (const char* other : {"lvSkill1", "lvSkill2", "lvSkill4", "lvSkill5", "lvSkill6"})
        EXPECT_FALSE(prefs.hasKey(other)) << other;
}

// Rows (2: 100 coins, +5 s), (3: 150, +7), (4: 200, +9) on a 10 s skill.
INSTANTIATE_TEST_SUITE_P(Cases, SkillLevelUpTest,
                         ::testing::Values(LevelUp{"shortOfThePrice", 100, 2, false, 100, 2, 15},
                                           LevelUp{"exactlyThePrice", 150, 2, true, 0, 3, 22},
                                           LevelUp{"moreThanThePrice", 1000, 1, true, 900, 2, 15},
                                           LevelUp{"nothingSaved", -1, 1, false, -1, 1, 10},
                                           LevelUp{"highestLevelWhateverTheBalance", 1000000, 4, false, 1000000, 4,
                                                   31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillManagerTest, AuthoringSlipsAreNamedInTheLog) {
    auto r = six();
    // Rows are expected in step from level 2 upwards, so index 1 should lead to level 3. Slips
    // like these are logged and do not keep the manager from starting.
    r[1]->upgrades = {{2, 100, 5}, {4, 150, 7}};
    r[3]->upgrades = {{2, -50, 5}};
    r[5]->IdSkill = r[0]->IdSkill;
    manager(r);
    EXPECT_TRUE(engine::Log::contains("skillInfos[1] (IdSkill 11): upgrades[1].level is 4, expected 3",
                                      engine::LogLevel::Warning));
    EXPECT_TRUE(
        engine::Log::contains("skillInfos[3] (IdSkill 13): upgrades[0] has a negative", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::contains("skillInfos[5] (IdSkill 10): the same IdSkill as skillInfos[0]",
                                      engine::LogLevel::Warning));
}

// The counterpart of the slips above: six records, distinct ids and rows for levels 2, 3 and 4
// must leave the log without a warning.
TEST_F(SkillManagerTest, SoundRecordsStartWithoutWarnings) {
    manager(six());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

TEST_F(SkillManagerTest, LevelUpUsesTheLastOfDuplicateRows) {
    auto r = six();
    r[0]->upgrades = {{2, 100, 5}, {2, 300, 8}};
    prefs.setInt("Coin", 500);
    auto& m = manager(r);
    m.LevelUpSkill(*m.skillInfos[0]);
    // The last row for level 2 sets both price and bonus: 500 - 300 = 200 coins are left and 8 s
    // are added, not 5 + 8.
    EXPECT_EQ(prefs.getInt("Coin", -1), 200);
    EXPECT_EQ(m.skillInfos[0]->timeLife, 10 + 8);
}

TEST_F(SkillManagerTest, LevelWithNoRowCostsNothingAndAddsNothing) {
    auto r = six();
    r[4]->upgrades = {{3, 100, 5}};  // out of step: no row leads to level 2
    prefs.setInt("Coin", 40);
    auto& m = manager(r);
    // A missing row counts as price 0 and bonus 0. The level still rises to 2 and is saved, while
    // the 40 coins and the 10 s stay as they were.
    m.LevelUpSkill(*m.skillInfos[4]);
    EXPECT_EQ(m.skillInfos[4]->level, 2);
    EXPECT_EQ(m.skillInfos[4]->timeLife, 10);
    EXPECT_EQ(prefs.getInt("Coin", -1), 40);
    EXPECT_EQ(prefs.getInt("lvSkill5", -1), 2);
}

TEST_F(SkillManagerTest, RecordOutsideTheListLevelsWithoutSavingItsLevel) {
    auto r = six();
    r.push_back(record(99, 6, 0, 0, 0, rows()));
    auto loose = record(77, 6, 0, 0, 0, rows());
    // Start-up sets the level of listed records. This one never enters the list, so the test gives
    // it a level by hand.
    loose->level = 1;
    prefs.setInt("Coin", 1000);
    auto& m = manager(r);
    m.LevelUpSkill(*m.skillInfos[6]);
    m.LevelUpSkill(*loose);
    EXPECT_EQ(m.skillInfos[6]->level, 2);
    EXPECT_EQ(loose->level, 2);
    // Both purchases are paid for, 1000 - 100 - 100 = 800, although neither level is written to a
    // key.
    EXPECT_EQ(prefs.getInt("Coin", -1), 800);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(prefs.hasKey("lvSkill" + std::to_string(i))) << i;
}

TEST_F(SkillManagerTest, ResetSavesTheTestBalanceAndLevelOneButKeepsTheRecords) {
    for (int i = 1; i <= 6; ++i) prefs.setInt("lvSkill" + std::to_string(i), 3);
    prefs.setInt("Coin", 5);
    auto& m = manager(six());
    const auto flushes = prefs.flushCount();
    m.ResetLevelSkill();
    // The balance is replaced by 10000, not raised by it.
    EXPECT_EQ(prefs.getInt("Coin", -1), 10000);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(prefs.getInt("lvSkill" + std::to_string(i), -1), 1) << i;
    // The reset touches saved values only. Records in memory stay at level 3 with 10 + 5 + 7 = 22
    // s until the next start-up, which is why the dialog asks for a reload.
    for (const auto& s : m.skillInfos) {
        EXPECT_EQ(s->level, 3);
        EXPECT_EQ(s->timeLife, 22);
    }
    EXPECT_EQ(shownAlert(), "pls reload game !!");
    EXPECT_TRUE(alertIsConfirmOnly());
    EXPECT_EQ(prefs.flushCount(), flushes);
}

TEST_F(SkillManagerTest, ResetCanBeBoundToAControlByName) {
    auto& m = manager(six());
    // The call goes through the method's name as text, so a rename that breaks a bound control
    // fails here and not at compile time.
    EXPECT_EQ(m.gameObject().sendMessage("ResetLevelSkill"), 1);
    EXPECT_EQ(prefs.getInt("Coin", -1), 10000);
}

TEST_F(SkillManagerTest, GetSkillByIdReturnsTheFirstMatchShared) {
    auto r = six();
    r[4]->IdSkill = 12;  // same id as position 2
    auto& m = manager(r);
    // Comparing pointers shows that callers get the manager's own record and not a copy. Positions
    // 2 and 4 both carry id 12, and the lower position wins.
    EXPECT_EQ(m.GetSkillByID(12), m.skillInfos[2]);
    EXPECT_EQ(m.GetSkillByID(15), m.skillInfos[5]);
    EXPECT_EQ(m.GetSkillByID(404), nullptr);
}

TEST_F(SkillManagerTest, BoughtLevelLengthensTheNextActivation) {
    prefs.setInt("Coin", 100);
    auto& m = manager(six());
    // The skill receives its record before the purchase. It sees the new 15 s only because it
    // shares that record with the manager.
    auto& skill = character<SkillBase>(m.GetSkillByID(10));
    m.LevelUpSkill(*m.skillInfos[0]);
    EXPECT_EQ(skill.info->timeLife, 15);
    skill.Active();
    // 14.9 s is just short of the 15 s bought, and the next 0.2 s passes it. With the old 10 s the
    // first check would already fail.
    seconds(14.9f);
    EXPECT_TRUE(skill.isSkillActive());
    seconds(0.2f);
    EXPECT_FALSE(skill.isSkillActive());
}

TEST_F(SkillManagerTest, FirstManagerWinsAndALaterCopyRemovesItself) {
    auto& first = manager(six(), "First");
    // The returned reference is dropped on purpose: the second manager's object is already gone
    // after the frame inside this call.
    manager(six(), "Second");
    EXPECT_EQ(SkillManager::instance.get(), &first);
    EXPECT_EQ(scene->find("Second"), nullptr);
    EXPECT_NE(scene->find("First"), nullptr);
}

TEST_F(SkillManagerTest, ManagerMovesToTheRootAndSurvivesASceneChange) {
    // The parent is created inactive, so activating the child does not start the manager yet. Its
    // records can be filled in first, and activating the parent then starts it.
    engine::GameObject& holder = scene->createObject("Scene", nullptr, false);
    engine::GameObject& obj = scene->createObject("SkillManager", &holder.transform(), false);
    obj.setActive(true);
    auto& m = obj.addComponent<SkillManager>();
    m.skillInfos = six();
    holder.setActive(true);
    frame();
    EXPECT_EQ(obj.transform().parent(), nullptr);
    scene->changeScene();
    frame();
    EXPECT_EQ(scene->find("Scene"), nullptr);
    EXPECT_EQ(SkillManager::instance.get(), &m);
}

TEST_F(SkillManagerTest, InstanceReadsNoneOnceTheManagerIsGone) {
    auto& m = manager(six());
    scene->destroy(m.gameObject());
    // The object goes away with the frame. The instance must then read as empty instead of
    // pointing at a destroyed manager.
    frame();
    EXPECT_FALSE(SkillManager::instance);
}

TEST_F(SkillManagerTest, NoAlertIsShownBeforeAnyPurchase) {
    manager(six());
    EXPECT_EQ(shownAlert(), "");
}

// Builds on SkillFixture directly, so no dialog is installed and the test has to silence the log
// itself.
class SkillManagerWithoutAlertTest : public SkillFixture {};

TEST_F(SkillManagerWithoutAlertTest, RefusalWithNoDialogIsLoggedAndChangesNothing) {
    engine::Log::setPrinting(false);
    prefs.setInt("Coin", 10);
    auto& m = manager({record(1, 10, 0, 0, 0, {{2, 100, 5}})});
    m.LevelUpSkill(*m.skillInfos[0]);
    engine::Log::setPrinting(true);
    EXPECT_EQ(m.skillInfos[0]->level, 1);
    EXPECT_EQ(prefs.getInt("Coin", -1), 10);
    EXPECT_TRUE(engine::Log::contains("no alert dialog to show 'Not enough gold !!'", engine::LogLevel::Warning));
}

// The shipped scene/skills.json.
class ShippedSkillsTest : public SkillFixture {};

TEST_F(ShippedSkillsTest, SixSoundRecordsWithSensibleDurationsAndRisingPrices) {
    std::string error;
    auto tpl = templates->load("scene/skills.json", error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* root = tpl->instantiate(*scene, {0, 0});
    ASSERT_NE(root, nullptr);
    frame();
    // No test code creates this manager. It comes from the template and registers itself, so it is
    // reached through the instance.
    auto* m = SkillManager::instance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->skillInfos.size(), 6u);
    std::set<int> ids;
    for (const auto& s : m->skillInfos) {
        SCOPED_TRACE(s->name);
        ids.insert(s->IdSkill);
        EXPECT_FALSE(s->name.empty());
        EXPECT_FALSE(s->icon.empty());
        EXPECT_EQ(s->upgradeRowsProblem(), "");
        EXPECT_GE(s->upgrades.size(), 2u);
        EXPECT_EQ(s->level, 1);
        // Nothing is saved here and the level is 1, so these bounds apply to the duration before
        // any purchase.
        EXPECT_GE(s->timeLife, 5);
        EXPECT_LE(s->timeLife, 10);
        // Starts at 1 so that each row has a predecessor. Prices must rise strictly; two equal
        // ones fail.
        for (std::size_t k = 1; k < s->upgrades.size(); ++k)
            EXPECT_GT(s->upgrades[k].costUpgrade, s->upgrades[k - 1].costUpgrade) << "row " << k;
        for (const auto& row : s->upgrades) EXPECT_GT(row.bonusTime, 0);
    }
    EXPECT_EQ(ids.size(), 6u) << "ids are unique";
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace skilltest
