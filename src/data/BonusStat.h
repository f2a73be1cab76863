#pragma once
// What a skill adds to the character while it is active.
#include "platform/assets/Fields.h"

namespace Vestro::Game::Data {

struct BonusStat {
    int bonusSpeed = 0;  // added to the running speed
    int bonusJump = 0;   // added to the jump force
    int flySpeed = 0;    // the flying skill's speed

    static void describeRecord(engine::RecordBuilder<BonusStat>& r) {
        r.field("bonusSpeed", &BonusStat::bonusSpeed)
            .field("bonusJump", &BonusStat::bonusJump)
            .field("flySpeed", &BonusStat::flySpeed);
    }
};

}  // namespace Vestro::Game::Data
