#pragma once
// The two jump assists a player may turn on (both off unless chosen, so the
// game's own jump rules hold by default), saved with the other settings:
//  - jump buffer: a tap that finds no jump left in the air, up to
//    kJumpBufferSeconds before landing, jumps on landing;
//  - coyote time: a tap up to kCoyoteSeconds after running off an edge (not
//    after a jump) is still a ground jump.
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace Vestro::Game::Main {

struct RunAssists {
    static constexpr float kJumpBufferSeconds = 0.12f;
    static constexpr float kCoyoteSeconds = 0.1f;

    bool jumpBuffer = false;
    bool coyoteTime = false;

    static RunAssists load(const engine::PrefsStore& prefs);
    // Writes one switch and flushes, as a setting the player just chose.
    static void set(engine::PrefsStore& prefs, std::string_view key, bool on);
};

}  // namespace Vestro::Game::Main
