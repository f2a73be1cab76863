#pragma once
// The saved sound and music switches, shared by every screen that offers
// them (main menu, pause): "sound" / "music" hold 1 while muted (absent is
// 0), written without a flush. Each switch is a pair of buttons of which
// only one shows: `on` while muted (a tap turns it on), `off` while it plays.
// A toggle writes the key, shows the pair and applies it to playback through
// the sound service. Switches play no click sound.
#include <string_view>

#include "platform/core/Handle.h"

namespace engine {
class Button;
class Component;
class Scene;
}  // namespace engine

namespace Vestro::Game::UI::SoundSwitches {

bool isMuted(const engine::Scene& scene, std::string_view key);
void setMuted(engine::Scene& scene, std::string_view key, bool muted);
// Shows `on` exactly when `muted`, `off` exactly when not.
void showPair(engine::Handle<engine::Button>& on, engine::Handle<engine::Button>& off, bool muted);
// Flips the switch under `key` (PrefsKey::SOUND or PrefsKey::MUSIC) for `owner`'s screen.
void toggle(const engine::Component& owner, std::string_view key, engine::Handle<engine::Button>& on,
            engine::Handle<engine::Button>& off);

}  // namespace Vestro::Game::UI::SoundSwitches
