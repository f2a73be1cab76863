#pragma once
// Adding coins to the saved balance (PrefsKey::Player_Coin): the sum stops
// at the int limit instead of wrapping negative, and an amount below 0 adds
// nothing. The caller flushes. Returns the new balance.
namespace engine {
class PrefsStore;
}

namespace Vestro::Game::Data {

class CoinBalance {
public:
    static int Add(engine::PrefsStore& prefs, int amount);
};

}  // namespace Vestro::Game::Data
