#pragma once
// One skill: its id, texts, duration, buffs and upgrade table.
//
// The upgrade table: row k (from 0) leads to level k + 2, so the highest
// level is upgrades.size() + 1. Charges and added seconds are looked up by a
// row's `level` field, while the upgrade screen shows prices by position; the
// two agree only when rows keep that layout (upgradeRowsProblem() checks it).
//
// The helpers below are the pure duration and price rules; the skill manager
// owns the operations that apply them (start-up levels, level-up) and is the
// only writer of `level` and `timeLife` at run time.
#include <string>
#include <vector>

#include "data/BonusStat.h"
#include "data/UpgradeSkill.h"
#include "platform/assets/AssetRefs.h"
#include "platform/assets/Fields.h"

namespace Vestro::Game::Data {

struct SkillInfo {
    int IdSkill = 0;  // how characters refer to the skill
    std::string name;
    std::string descriptions;  // carried only
    int level = 0;             // run time: set from the saved level when the skill manager starts
    int timeLife = 0;          // seconds active; authored as the level-1 duration, then grown by upgrades
    engine::AssetPath icon;
    std::string nameActiveSound;    // carried only
    std::string nameDeactiveSound;  // carried only
    bool isUnlock = false;          // carried only
    BonusStat bonusStat;
    std::vector<UpgradeSkill> upgrades;

    // upgrades.size() + 1.
    int maxLevel() const;
    // True while `level` is below maxLevel().
    bool canUpgrade() const;
    // Seconds that every row with `level` at most `upToLevel` adds (rows of
    // level 1 and below count too); what start-up adds to timeLife for a saved
    // level. Saturates at the int range.
    int bonusTimeUpTo(int upToLevel) const;
    // The coins charged to reach `nextLevel`: the last row whose level equals
    // it, 0 when none does.
    int priceOfLevel(int nextLevel) const;
    // The seconds that reaching `newLevel` adds: the last row whose level
    // equals it, 0 when none does.
    int bonusTimeOfLevel(int newLevel) const;
    // Empty when every row k leads to level k + 2; otherwise the first row
    // out of step, e.g. "upgrades[1].level is 4, expected 3".
    std::string upgradeRowsProblem() const;

    static void describeRecord(engine::RecordBuilder<SkillInfo>& r);
};

}  // namespace Vestro::Game::Data
