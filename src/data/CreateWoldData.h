#pragma once
// The content catalogue: worlds, spin prizes and shop items, in authored
// order. There is one instance per game, shared by std::shared_ptr (see
// Catalogue and CatalogueLoader): every holder sees the others' run-time
// writes. Nothing writes it back to content/; progress lives in the
// preference store.
#include <vector>

#include "data/GiftDailyInfo.h"
#include "data/ItemShopInfo.h"
#include "data/WorldInfo.h"
#include "platform/assets/Fields.h"

struct CreateWoldData {
    std::vector<Vestro::Game::Data::WorldInfo> worldsInfo;  // world order = world index
    std::vector<GiftDailyInfo> spinGifts;                   // wheel order
    std::vector<ItemShopInfo> itemShops;                    // shop order

    static void describeRecord(engine::RecordBuilder<CreateWoldData>& r) {
        r.field("worldsInfo", &CreateWoldData::worldsInfo)
            .field("spinGifts", &CreateWoldData::spinGifts)
            .field("itemShops", &CreateWoldData::itemShops);
    }
};
