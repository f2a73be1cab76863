/*
 * Reads the two assist switches from the prefs store, where only a stored 1 means on, and saves a
 * changed one as 1 or 0.
 */
#include "character/RunAssists.h"

#include "data/PrefsKey.h"
#include "platform/prefs/PrefsStore.h"

namespace Vestro::Game::Main {

RunAssists RunAssists::load(const engine::PrefsStore& prefs) {
    return {prefs.getInt(PrefsKey::Assist_Jump_Buffer, 0) == 1, prefs.getInt(PrefsKey::Assist_Coyote_Time, 0) == 1};
}

void RunAssists::set(engine::PrefsStore& prefs, std::string_view key, bool on) {
    prefs.setInt(key, on ? 1 : 0);
    prefs.flush();
}

}  // namespace Vestro::Game::Main
