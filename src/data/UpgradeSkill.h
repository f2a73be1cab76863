#pragma once
// One row of a skill's upgrade table: the step that leads to `level`.
// Row k (from 0) is expected to lead to level k + 2; see SkillInfo.
#include "platform/assets/Fields.h"

namespace Vestro::Game::Data {

struct UpgradeSkill {
    int level = 0;        // the level this row leads to
    int costUpgrade = 0;  // coins charged to reach `level`
    int bonusTime = 0;    // seconds added to the skill's timeLife at `level`

    static void describeRecord(engine::RecordBuilder<UpgradeSkill>& r) {
        r.field("level", &UpgradeSkill::level)
            .field("costUpgrade", &UpgradeSkill::costUpgrade)
            .field("bonusTime", &UpgradeSkill::bonusTime);
    }
};

}  // namespace Vestro::Game::Data
