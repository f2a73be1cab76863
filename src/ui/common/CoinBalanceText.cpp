/*
 * Compares the saved balance with shown_, the number last written, on each onFrame call.
 */
#include "ui/common/CoinBalanceText.h"

#include <string>

#include "data/PrefsKey.h"
#include "platform/app/Services.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"

namespace Vestro::Game::UI {

ENGINE_REGISTER_COMPONENT(CoinBalanceText, engine::Component);

void CoinBalanceText::onShown() {
    // No balance of 0 or more equals -1, so showing the object rewrites the text even if the
    // balance is unchanged.
    shown_ = -1;
    onFrame();
}

void CoinBalanceText::onFrame() {
    const int coins = engine::Services::of(scene()).prefs().getInt(PrefsKey::Player_Coin, 0);
    if (coins == shown_) return;
    shown_ = coins;
    if (auto* text = gameObject().getComponent<engine::Text>()) text->setText(std::to_string(coins));
}

}  // namespace Vestro::Game::UI
