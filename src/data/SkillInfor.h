#pragma once
// A record of four ints kept for content compatibility; nothing in the game
// creates, reads or writes it.
#include "platform/assets/Fields.h"

namespace Vestro::Game::Data {

struct SkillInfor {
    int Name = 0;
    int Level = 0;
    int MaxLevel = 0;
    int timeLife = 0;

    static void describeRecord(engine::RecordBuilder<SkillInfor>& r) {
        r.field("Name", &SkillInfor::Name)
            .field("Level", &SkillInfor::Level)
            .field("MaxLevel", &SkillInfor::MaxLevel)
            .field("timeLife", &SkillInfor::timeLife);
    }
};

}  // namespace Vestro::Game::Data
