#pragma once
// One card of the shop: the item's picture, name and price, and a tap that
// buys it. Too few coins: the fail sound and "Not enough Coin". Otherwise a
// confirmation; OK reads the balance again (it may have changed while the
// dialog was up), takes the price, flushes, and delivers the item: its
// `goItem` is built where the card is (through the main camera's viewport
// conversion and back) and sent along a path that ends on the running
// character at once, and the shop window closes. With no character the item
// stays where it was built. `tooDear`, when authored, shows on a card the
// balance cannot pay.
#include "data/ItemShopInfo.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class ItemShopUI : public engine::Component {
    ENGINE_COMPONENT(ItemShopUI)
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtPrice;
    engine::Handle<engine::Button> btnBuy;
    engine::Handle<engine::GameObject> tooDear;
    ItemShopInfo item;
    engine::Handle<engine::GameObject> panelShop;

    static void describe(engine::ClassBuilder<ItemShopUI>& c);
    void onCreated() override;

    void Init(const ItemShopInfo& shopItem, engine::Transform& shopPanel);
    // Shows tooDear when `coins` cannot pay the price.
    void ShowAffordable(int coins);
    void OnClickItem();
    void OnBuyItemSuccess();

private:
    void answer(bool ok);
};
