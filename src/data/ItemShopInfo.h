#pragma once
// One shop item; list order is the shop order.
#include <string>

#include "platform/assets/AssetRefs.h"
#include "platform/assets/Fields.h"

struct ItemShopInfo {
    engine::AssetPath icon;      // the item's picture in the shop
    std::string name;            // shown as the item's name
    int price = 0;               // coins charged
    engine::TemplateRef goItem;  // created in the world when bought; may be empty

    static void describeRecord(engine::RecordBuilder<ItemShopInfo>& r) {
        r.field("icon", &ItemShopInfo::icon)
            .field("name", &ItemShopInfo::name)
            .field("price", &ItemShopInfo::price)
            .field("goItem", &ItemShopInfo::goItem);
    }
};
