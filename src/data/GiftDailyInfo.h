#pragma once
// One prize slot of the daily spin wheel; list order is the wheel order.
#include <string>

#include "platform/assets/AssetRefs.h"
#include "platform/assets/Fields.h"

struct GiftDailyInfo {
    std::string nameGift;    // label of the slot
    engine::AssetPath icon;  // picture of the slot
    int rewardCoin = 0;      // coins paid when the wheel stops here

    static void describeRecord(engine::RecordBuilder<GiftDailyInfo>& r) {
        r.field("nameGift", &GiftDailyInfo::nameGift)
            .field("icon", &GiftDailyInfo::icon)
            .field("rewardCoin", &GiftDailyInfo::rewardCoin);
    }
};
