#pragma once
// The stages the built content's catalogue lists, for the tests that go over
// every shipped stage: a stage added to the catalogue is covered at once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/CatalogueLoader.h"
#include "platform/assets/TemplateLibrary.h"

namespace leveltest {

struct ShippedStage {
    int world = 0, stage = 0;
    std::string level;  // the stage's prefabLevelMap
};
inline void PrintTo(const ShippedStage& s, std::ostream* os) {
    *os << "w" << s.world << "s" << s.stage << " (" << s.level << ")";
}
// The instance name: "w0s3", as the stage's map and track are named.
inline std::string shippedStageName(const ::testing::TestParamInfo<ShippedStage>& info) {
    return "w" + std::to_string(info.param.world) + "s" + std::to_string(info.param.stage);
}

// Every stage of every world, in catalogue order; empty when the catalogue
// does not load (ShippedStagesTest reports that).
inline std::vector<ShippedStage> shippedStages() {
    engine::TemplateLibrary templates{engine::ContentFolder(VESTRO_BUILT_CONTENT)};
    auto loaded = Vestro::Game::Data::CatalogueLoader(templates).load();
    std::vector<ShippedStage> out;
    if (!loaded.ok()) return out;
    for (std::size_t w = 0; w < loaded.catalogue->worldsInfo.size(); ++w) {
        const auto& stages = loaded.catalogue->worldsInfo[w].listStage;
        for (std::size_t s = 0; s < stages.size(); ++s)
            out.push_back({static_cast<int>(w), static_cast<int>(s), stages[s].prefabLevelMap.path});
    }
    return out;
}

}  // namespace leveltest
