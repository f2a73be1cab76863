#pragma once
// Shows the saved coin balance on the Text of its own object, kept current
// (it changes on purchases made on the same screen). Only a change rewrites
// the text.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::UI {

class CoinBalanceText : public engine::Component {
    ENGINE_COMPONENT(CoinBalanceText)
public:
    void onShown() override;
    void onFrame() override;

private:
    int shown_ = -1;
};

}  // namespace Vestro::Game::UI
