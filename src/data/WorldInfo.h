#pragma once
// One world of the catalogue; its position in CreateWoldData::worldsInfo is
// the world index used in saved keys. allStar and nameKey are filled by the
// world map; everything else is authored.
#include <string>
#include <string_view>
#include <vector>

#include "data/StageInfo.h"
#include "data/WorldBonus.h"
#include "platform/assets/AssetRefs.h"
#include "platform/assets/Fields.h"
#include "platform/core/Math.h"

namespace Vestro::Game::Data {

struct WorldInfo {
    std::string title;  // world name
    int allStar = 0;    // run time: 3 x stage count when the map shows the world
    engine::AssetPath spriteMainImage;
    bool isUnlock = false;             // carried; every world can be browsed
    WorldBonus bonus;                  // always present; unauthored it pays 0 coins
    std::vector<StageInfo> listStage;  // in stage order; the catalogue needs at least one
    std::string nameKey;               // run time: "World" + world index; nothing is saved under it
    // Background layers 1..4 of the world's levels: shown or not, the sprite
    // of every tile, and the local offset of the layer's holder.
    bool isOnBg1 = true;
    engine::AssetPath bg1;
    engine::Vec2 offsetBg1;
    bool isOnBg2 = true;
    engine::AssetPath bg2;
    engine::Vec2 offsetBg2;
    bool isOnBg3 = true;
    engine::AssetPath bg3;
    engine::Vec2 offsetBg3;
    bool isOnBg4 = true;
    engine::AssetPath bg4;
    engine::Vec2 offsetBg4;

    // The sum of starFinish over listStage: the values last loaded into the
    // records, so a world the map has not shown since start-up sums 0.
    int GetTotalStars() const;

    // True when the loaded stars reach bonus.starBonus. Meaningful once the
    // world map has set starBonus and loaded the stages for this showing.
    bool bonusReached() const { return GetTotalStars() >= bonus.starBonus; }

    // Fields the catalogue may not author: the world map overwrites them.
    static constexpr std::string_view kRunTimeFields[] = {"allStar", "nameKey"};

    static void describeRecord(engine::RecordBuilder<WorldInfo>& r);
};

}  // namespace Vestro::Game::Data
