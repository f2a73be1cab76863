#pragma once
// One stage of a world; its position in WorldInfo::listStage is the stage
// index used in saved keys. level, spriteIcon, prefabLevelMap and
// cashUnlockPrice are authored; the world map fills the rest.
#include <string>
#include <string_view>

#include "platform/assets/AssetRefs.h"
#include "platform/assets/Fields.h"

namespace Vestro::Game::Data {

struct StageInfo {
    int level = 0;                       // number printed on the stage's button
    engine::AssetPath spriteIcon;        // picture on the stage's button
    bool isUnlock = false;               // run time: saved flag under nameKeyUnlock is 1
    int starFinish = 0;                  // run time: best stars (0..3) saved under nameKeyStar
    engine::TemplateRef prefabLevelMap;  // the level; its root carries a MapDetail. May be empty.
    std::string nameKeyUnlock;           // run time: "StageUnlock" + world + stage
    std::string nameKeyStar;             // run time: "StageStar" + world + stage
    int cashUnlockPrice = 0;             // coins that unlock the stage ahead of play

    // Fields the catalogue may not author: the world map overwrites them.
    static constexpr std::string_view kRunTimeFields[] = {"isUnlock", "starFinish", "nameKeyUnlock", "nameKeyStar"};

    static void describeRecord(engine::RecordBuilder<StageInfo>& r) {
        r.field("level", &StageInfo::level)
            .field("spriteIcon", &StageInfo::spriteIcon)
            .field("prefabLevelMap", &StageInfo::prefabLevelMap)
            .field("cashUnlockPrice", &StageInfo::cashUnlockPrice);
    }
};

}  // namespace Vestro::Game::Data
