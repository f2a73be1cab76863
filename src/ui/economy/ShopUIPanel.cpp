/*
 * Ties the shop's cards, the game's time and the ad banner to the window's visibility. The item
 * list is copied at creation, and each showing builds its cards from that copy. Coins reach the
 * display through the saved balance: purchases and video rewards write it to prefs, and showCoins,
 * polled every frame, passes a changed value to the coin label and the cards.
 */
#include "ui/economy/ShopUIPanel.h"

#include <string>

#include "ads/AdmobManager.h"
#include "data/Catalogue.h"
#include "data/CoinBalance.h"
#include "data/PrefsKey.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/economy/ItemShopUI.h"
#include "ui/menus/ClickBinding.h"

ENGINE_REGISTER_COMPONENT(ShopUIPanel, Vestro::Game::UI::UICore);

using engine::Log;

void ShopUIPanel::describe(engine::ClassBuilder<ShopUIPanel>& c) {
    c.field("prefabItem", &ShopUIPanel::prefabItem)
        .field("tfParent", &ShopUIPanel::tfParent)
        .field("btnClose", &ShopUIPanel::btnClose)
        .field("btnVideo", &ShopUIPanel::btnVideo)
        .field("txtCoint", &ShopUIPanel::txtCoint);
    c.method("OnClickRewardVideo", &ShopUIPanel::OnClickRewardVideo).method("OnClickClose", &ShopUIPanel::OnClickClose);
}

void ShopUIPanel::onCreated() {
    // Without a catalogue items stays as it was, and an empty list simply builds no cards.
    if (auto data = Vestro::Game::Data::Catalogue::of(scene()))
        items = data->itemShops;
    else
        Log::warning("ShopUIPanel: no catalogue in this scene; the shop is empty");
    Vestro::Game::UI::bindClick(*this, btnClose, "btnClose", &ShopUIPanel::OnClickClose);
    Vestro::Game::UI::bindClick(*this, btnVideo, "btnVideo", &ShopUIPanel::OnClickRewardVideo);
}

void ShopUIPanel::onShown() {
    // Must come before InitItems: it destroys every child of tfParent, new cards included.
    ClearItem();
    InitItems();
    // Read before the clock is stopped, or onHidden would put back 0.
    timeScaleBefore_ = scene().time().timeScale();
    scene().time().setTimeScale(0.0f);
    if (AdmobManager* ads = AdmobManager::Instance()) ads->ShowBanner();
    // Forgets the last balance, so that showCoins doesn't return early on an unchanged one and
    // leave the new cards without their tooDear state.
    shownCoins_ = -1;
    showCoins();
}

void ShopUIPanel::onHidden() {
    scene().time().setTimeScale(timeScaleBefore_);
    if (AdmobManager* ads = AdmobManager::Instance()) ads->HideBanner();
}

// The balance can change while the shop is up (a purchase, a video).
void ShopUIPanel::onFrame() { showCoins(); }

void ShopUIPanel::showCoins() {
    const int coins = engine::Services::of(scene()).prefs().getInt(PrefsKey::Player_Coin, 0);
    // Keeps the text change and the walk over the cards to frames where the balance moved.
    if (coins == shownCoins_) return;
    shownCoins_ = coins;
    if (txtCoint) txtCoint->setText(std::to_string(coins));
    if (!tfParent) return;
    for (std::size_t i = 0; i < tfParent->transform().childCount(); ++i)
        if (auto* card = tfParent->transform().child(i).gameObject().getComponent<ItemShopUI>())
            card->ShowAffordable(coins);
}

void ShopUIPanel::ClearItem() {
    if (!tfParent) return;
    // Counting upwards works because destroyed children stay in the list until the frame ends;
    // with immediate removal this loop would skip every second card.
    for (std::size_t i = 0; i < tfParent->transform().childCount(); ++i)
        scene().destroy(tfParent->transform().child(i).gameObject());
}

void ShopUIPanel::InitItems() {
    if (!tfParent || !prefabItem) {
        Log::error("ShopUIPanel '", gameObject().name(), "': ", !tfParent ? "tfParent" : "prefabItem", " is not set");
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemShopInfo& info = items[i];
        engine::GameObject* obj = prefabItem->instantiateLocal(scene(), tfParent->transform());
        // One name per card, so that an input track can press each ("press ShopItem1").
        if (obj) obj->setName("ShopItem" + std::to_string(i + 1));
        auto* card = obj ? obj->getComponent<ItemShopUI>() : nullptr;
        if (!card) {
            Log::error(prefabItem.path, ": a shop card needs an ItemShopUI on its root");
            if (obj) scene().destroy(*obj);
            // All cards come from one template, so the first failure ends the loop instead of
            // logging the same error for each item.
            return;
        }
        // Hands over the window's own transform, which the card uses to hide the shop after a
        // purchase.
        card->Init(info, transform());
    }
}

void ShopUIPanel::OnClickRewardVideo() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        Log::warning("ShopUIPanel: no AdmobManager; no video");
        return;
    }
    // The reward may arrive after the window is gone; the handle then skips the payout call. The
    // banner listener captures nothing and looks the manager up again, so it doesn't depend on the
    // window.
    engine::Handle<ShopUIPanel> self(this);
    ads->ShowAdRewared();
    ads->HideBanner();
    ads->AddEventRewardListener([self] {
        if (self) self->OnCloseRewardVideoEvent();
    });
    ads->AddEventRewardListener([] {
        if (AdmobManager* a = AdmobManager::Instance()) a->ShowBanner();
    });
}

void ShopUIPanel::OnCloseRewardVideoEvent() {
    AdmobManager* ads = AdmobManager::Instance();
    auto& prefs = engine::Services::of(scene()).prefs();
    // With no manager the amount is 0 and the balance keeps its value.
    Vestro::Game::Data::CoinBalance::Add(prefs, ads ? ads->CoinReward : 0);
    prefs.flush();
}

void ShopUIPanel::OnClickClose() {
    PlaySoundClick();
    // Only hides the window; onHidden does the cleanup, so a purchase that hides it gets the same.
    gameObject().setActive(false);
}
