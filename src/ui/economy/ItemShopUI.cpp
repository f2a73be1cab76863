/*
 * Sells one item from its card. Init fills the card, a tap runs OnClickItem, and the dialog's
 * reply comes back through answer, which charges the saved balance and then calls OnBuyItemSuccess
 * to deliver. Init has to run before a tap, because the price, the name and the goods are all read
 * from item.
 */
#include "ui/economy/ItemShopUI.h"

#include <string>

#include "character/VestroFirst.h"
#include "data/AlertMessages.h"
#include "data/PrefsKey.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"
#include "ui/level/AlertUIPanel.h"
#include "ui/menus/ClickBinding.h"

ENGINE_REGISTER_COMPONENT(ItemShopUI, engine::Component);

using engine::Log;
using Vestro::Game::Manager::SoundManager;

namespace {

void play(std::string_view name) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

}  // namespace

void ItemShopUI::describe(engine::ClassBuilder<ItemShopUI>& c) {
    c.field("icon", &ItemShopUI::icon)
        .field("txtName", &ItemShopUI::txtName)
        .field("txtPrice", &ItemShopUI::txtPrice)
        .field("btnBuy", &ItemShopUI::btnBuy)
        .field("tooDear", &ItemShopUI::tooDear);
    c.method("OnClickItem", &ItemShopUI::OnClickItem);
}

void ItemShopUI::onCreated() { Vestro::Game::UI::bindClick(*this, btnBuy, "btnBuy", &ItemShopUI::OnClickItem); }

// Keeps its own copy of the item, so the card doesn't depend on the caller's list. The card is
// activated last, once its widgets are filled.
void ItemShopUI::Init(const ItemShopInfo& shopItem, engine::Transform& shopPanel) {
    item = shopItem;
    panelShop = &shopPanel.gameObject();
    if (icon) icon->setOverrideSprite(item.icon);
    if (txtName) txtName->setText(item.name);
    if (txtPrice) txtPrice->setText(std::to_string(item.price));
    gameObject().setActive(true);
}

void ItemShopUI::ShowAffordable(int coins) {
    // Equality pays: at a price of 50, 49 coins show the mark and 50 hide it. OnClickItem compares
    // the same way, so mark and refusal agree.
    if (tooDear) tooDear->setActive(coins < item.price);
}

void ItemShopUI::OnClickItem() {
    auto& prefs = engine::Services::of(scene()).prefs();
    const int balance = prefs.getInt(PrefsKey::Player_Coin, 0);
    AlertUIPanel* alert = AlertUIPanel::GetInstance();
    // Comes before the dialog test, so the fail sound plays even where no dialog exists.
    if (balance < item.price) {
        play(SoundName::SOUND_BUY_FAIL);
        if (alert) alert->ShowText(AlertMessages::kNotEnoughCoinShop, nullptr, false);
        return;
    }
    if (!alert) {
        Log::warning("ItemShopUI: no alert dialog to confirm '", item.name, "'; nothing is bought");
        return;
    }
    // The reply comes later, and ShopUIPanel destroys its cards when it rebuilds them, so the
    // callback holds a handle and does nothing once the card is gone.
    engine::Handle<ItemShopUI> self(this);
    alert->ShowText(
        AlertMessages::BuyItemQuestion(item.price),
        [self](bool ok) {
            if (self) self->answer(ok);
        },
        true);
}

void ItemShopUI::answer(bool ok) {
    if (!ok) {
        play(SoundName::SOUND_BUY_FAIL);
        return;
    }
    auto& prefs = engine::Services::of(scene()).prefs();
    // Read again: the balance shown when the card was tapped may be gone.
    const int balance = prefs.getInt(PrefsKey::Player_Coin, 0);
    if (balance < item.price) {
        play(SoundName::SOUND_BUY_FAIL);
        if (AlertUIPanel* alert = AlertUIPanel::GetInstance())
            alert->ShowText(AlertMessages::kNotEnoughCoinShop, nullptr, false);
        return;
    }
    play(SoundName::SOUND_BUY_SUCCESS);
    // The test above keeps this from going below zero: 120 coins at a price of 50 leave 70.
    prefs.setInt(PrefsKey::Player_Coin, balance - item.price);
    prefs.flush();
    OnBuyItemSuccess();
}

// Delivers without touching coins; answer has already charged and flushed.
void ItemShopUI::OnBuyItemSuccess() {
    const engine::Vec2 p = transform().position();
    engine::Vec2 spawn = p;
    if (engine::Camera* camera = engine::Camera::main(scene()))
        spawn = camera->worldToViewportPoint(camera->viewportToWorldPoint(p));
    engine::GameObject* bought = item.goItem ? item.goItem->instantiate(scene(), spawn) : nullptr;
    // Tells a goItem that failed to load from one that was never set, since the two need different
    // repairs.
    if (!item.goItem && !item.goItem.loadError().empty())
        Log::error("ItemShopUI: '", item.name, "': its goItem could not be loaded: ", item.goItem.loadError());
    else if (!item.goItem)
        Log::warning("ItemShopUI: '", item.name, "' has no goItem; the coins bought nothing to deliver");
    if (bought) {
        bought->transform().setRotation(0.0f);
        auto* runner = scene().findComponent<Vestro::Game::Main::VestroFirst>();
        auto* tweens = scene().system<engine::TweenSystem>();
        if (runner && tweens) {
            const engine::Vec2 to = runner->transform().position();
            // From a card at (3, 1) the points are (3, 1), (2, 2), (3, 3) and the runner's
            // position, with a duration of 0.
            tweens->path(bought->transform(), {p, p + engine::Vec2{-1.0f, 1.0f}, p + engine::Vec2{0.0f, 2.0f}, to},
                         0.0f);
        }
    }
    // Runs whether or not something was built. Hiding the window also lets ShopUIPanel::onHidden
    // restart the game's time.
    if (panelShop) panelShop->setActive(false);
}
