/*
 * Answers questions about a skill's levels from its upgrade rows. Level 1 needs no row, and the
 * row at index k is expected to describe level k + 2; upgradeRowsProblem() checks that, while the
 * lookups go by each row's own level.
 */
#include "data/SkillInfo.h"

#include <climits>

namespace Vestro::Game::Data {

namespace {

// Where several rows name one level, the last of them counts.
const UpgradeSkill* lastRowOf(const std::vector<UpgradeSkill>& rows, int level) {
    const UpgradeSkill* found = nullptr;
    for (const auto& row : rows)
        if (row.level == level) found = &row;
    return found;
}

}  // namespace

// Three rows cover levels 2, 3 and 4, so the maximum is 4; without rows it is 1.
int SkillInfo::maxLevel() const { return static_cast<int>(upgrades.size()) + 1; }

bool SkillInfo::canUpgrade() const { return level < maxLevel(); }

int SkillInfo::bonusTimeUpTo(int upToLevel) const {
    long long sum = 0;
    // Adds up all matching rows, repeated levels included. Rows of 5 for level 2 and 7 for level 3
    // give 0 up to level 1, 5 up to level 2 and 12 up to level 3.
    for (const auto& row : upgrades)
        if (row.level <= upToLevel) sum += row.bonusTime;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

int SkillInfo::priceOfLevel(int nextLevel) const {
    const UpgradeSkill* row = lastRowOf(upgrades, nextLevel);
    // 0 can mean a free level or one without a row, so the price alone does not show that an
    // upgrade exists.
    return row ? row->costUpgrade : 0;
}

int SkillInfo::bonusTimeOfLevel(int newLevel) const {
    const UpgradeSkill* row = lastRowOf(upgrades, newLevel);
    return row ? row->bonusTime : 0;
}

std::string SkillInfo::upgradeRowsProblem() const {
    // Stops at the first row out of place; an empty result means the rows run 2, 3, 4 and so on.
    for (std::size_t k = 0; k < upgrades.size(); ++k) {
        long long expected = static_cast<long long>(k) + 2;
        if (upgrades[k].level != expected)
            return "upgrades[" + std::to_string(k) + "].level is " + std::to_string(upgrades[k].level) + ", expected " +
                   std::to_string(expected);
    }
    return {};
}

void SkillInfo::describeRecord(engine::RecordBuilder<SkillInfo>& r) {
    // The current `level` is not listed, so content cannot author it.
    r.field("IdSkill", &SkillInfo::IdSkill)
        .field("name", &SkillInfo::name)
        .field("descriptions", &SkillInfo::descriptions)
        .field("timeLife", &SkillInfo::timeLife)
        .field("icon", &SkillInfo::icon)
        .field("nameActiveSound", &SkillInfo::nameActiveSound)
        .field("nameDeactiveSound", &SkillInfo::nameDeactiveSound)
        .field("isUnlock", &SkillInfo::isUnlock)
        .field("bonusStat", &SkillInfo::bonusStat)
        .field("upgrades", &SkillInfo::upgrades);
}

}  // namespace Vestro::Game::Data
