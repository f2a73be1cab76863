#pragma once
// The one-time coin bonus of a world, paid once every star of the world is
// earned. Only diamondBonus is authored; the world map fills the rest each
// time it shows the world.
#include <string>
#include <string_view>

#include "platform/assets/Fields.h"

struct WorldBonus {
    int diamondBonus = 0;     // coins paid when the bonus is taken
    int starBonus = 0;        // run time: stars needed (the world's allStar)
    bool isGetBonus = false;  // run time: loaded from the saved flag under nameKey
    std::string nameKey;      // run time: "Bonus" + world index

    // Fields the catalogue may not author: the world map overwrites them.
    static constexpr std::string_view kRunTimeFields[] = {"starBonus", "isGetBonus", "nameKey"};

    static void describeRecord(engine::RecordBuilder<WorldBonus>& r) {
        r.field("diamondBonus", &WorldBonus::diamondBonus);
    }
};
