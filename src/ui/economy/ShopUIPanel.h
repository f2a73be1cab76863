#pragma once
// The shop window of a run: a card per shop item of the catalogue, a video
// button that pays coins, and a close button. It is not one of the indexed
// screens: the HUD's shop button shows it over the run (InGameUIPanel), its
// close button or a purchase hides it, and the Back key closes it.
//
// Shown: the cards are rebuilt (the old ones go at the end of the frame),
// the game's time stands still and the banner shows. Hidden: the time scale
// goes back to what it was when the shop opened (a run's 1; a pause screen
// that hides the HUD, and the shop with it, sets its own 0 right after) and
// the banner hides.
//
// Video: ShowAdRewared, HideBanner, then OnCloseRewardVideoEvent and the
// banner's return registered for the reward, in that order; the reward adds
// CoinReward to the saved balance (saturating) and flushes.
#include <vector>

#include "data/ItemShopInfo.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ShopUIPanel : public Vestro::Game::UI::UICore {
    ENGINE_COMPONENT(ShopUIPanel)
public:
    std::vector<ItemShopInfo> items;  // the catalogue's shop items, taken at creation
    engine::TemplateRef prefabItem;   // one card; its root carries ItemShopUI
    engine::Handle<engine::GameObject> tfParent;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnVideo;
    engine::Handle<engine::Text> txtCoint;  // optional: the balance, kept current

    static void describe(engine::ClassBuilder<ShopUIPanel>& c);
    void onCreated() override;
    void onShown() override;
    void onHidden() override;
    void onFrame() override;

    void ClearItem();
    void InitItems();
    void OnClickRewardVideo();
    void OnCloseRewardVideoEvent();
    void OnClickClose();

private:
    // The balance on the coin bar and on the cards, when it changed.
    void showCoins();
    float timeScaleBefore_ = 1.0f;
    int shownCoins_ = -1;
};
