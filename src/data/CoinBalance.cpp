/*
 * Reads the balance, adds to it within the int range and writes it back.
 */
#include "data/CoinBalance.h"

#include <algorithm>
#include <limits>

#include "data/PrefsKey.h"
#include "platform/prefs/PrefsStore.h"

namespace Vestro::Game::Data {

int CoinBalance::Add(engine::PrefsStore& prefs, int amount) {
    // Summed in long long, because 2147483647 + 1 would overflow an int before the limit applies.
    const long long sum = static_cast<long long>(prefs.getInt(PrefsKey::Player_Coin, 0)) + std::max(amount, 0);
    const int balance = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    prefs.setInt(PrefsKey::Player_Coin, balance);
    return balance;
}

}  // namespace Vestro::Game::Data
