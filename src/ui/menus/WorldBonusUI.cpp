/*
 * Shows a one-time world reward and pays it out. Setup links the widget to a shared bonus record
 * and refreshes its taken flag from the store; TakeBonus relies on that flag, so Setup has to run
 * before a tap can pay.
 */
#include "ui/menus/WorldBonusUI.h"

#include <string>

#include "data/CoinBalance.h"
#include "data/PrefsKey.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/menus/ClickBinding.h"

using engine::Log;

ENGINE_REGISTER_COMPONENT(WorldBonusUI, engine::Component);

void WorldBonusUI::describe(engine::ClassBuilder<WorldBonusUI>& c) {
    c.field("txtBonus", &WorldBonusUI::txtBonus)
        .field("goTaked", &WorldBonusUI::goTaked)
        .field("btnTake", &WorldBonusUI::btnTake)
        .method("TakeBonus", &WorldBonusUI::TakeBonus);
}

void WorldBonusUI::onCreated() { Vestro::Game::UI::bindClick(*this, btnTake, "btnTake", &WorldBonusUI::TakeBonus); }

void WorldBonusUI::Setup(WorldBonus& bonus, bool condititionTakeBonus) {
    info = &bonus;
    // Needs info set first: LoadLocalData reads the key from it and answers false while it is
    // null.
    info->isGetBonus = LoadLocalData();
    if (auto* txt = txtBonus.get()) txt->setText(std::to_string(info->diamondBonus));
    if (auto* mark = goTaked.get()) mark->setActive(info->isGetBonus);
    if (auto* button = btnTake.get()) button->setInteractable(condititionTakeBonus);
}

bool WorldBonusUI::LoadLocalData() const {
    if (!info) return false;
    return engine::Services::of(scene()).prefs().getInt(info->nameKey, 0) == 1;
}

void WorldBonusUI::TakeBonus() {
    if (!info) {
        Log::error("WorldBonusUI '", gameObject().name(), "': tapped before Setup");
        return;
    }
    if (info->isGetBonus) {
        Log::info("Fail Take Box: ", info->nameKey);
        return;
    }
    // Raised before the payment, so a second tap in the same showing stops at the check above
    // without waiting for the next Setup.
    info->isGetBonus = true;
    auto& prefs = engine::Services::of(scene()).prefs();
    prefs.setInt(info->nameKey, 1);
    Vestro::Game::Data::CoinBalance::Add(prefs, info->diamondBonus);
    // Comes after both the flag and the coins are written.
    prefs.flush();
    Log::info("Success Take Box: ", info->nameKey);
}
