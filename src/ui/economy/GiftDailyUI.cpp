/*
 * Fills a prize card from a GiftDailyInfo, keeping the data first and then setting the icon and
 * label from the kept copy, so one unset widget doesn't stop the other.
 */
#include "ui/economy/GiftDailyUI.h"

#include <utility>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(GiftDailyUI, engine::Component);

void GiftDailyUI::describe(engine::ClassBuilder<GiftDailyUI>& c) {
    c.field("imgIcon", &GiftDailyUI::imgIcon).field("txtName", &GiftDailyUI::txtName);
}

void GiftDailyUI::Init(GiftDailyInfo info) {
    // info is moved from here on; the lines below must read rewardInfo.
    rewardInfo = std::move(info);
    if (auto* icon = imgIcon.get())
        icon->setOverrideSprite(rewardInfo.icon);
    else
        engine::Log::warning("GiftDailyUI '", gameObject().name(), "': field 'imgIcon' is not set");
    if (auto* label = txtName.get())
        label->setText(rewardInfo.nameGift);
    else
        engine::Log::warning("GiftDailyUI '", gameObject().name(), "': field 'txtName' is not set");
}
