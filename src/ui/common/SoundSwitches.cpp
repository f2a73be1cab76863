/*
 * Reads and flips a mute setting in the scene's prefs, then makes the button pair and playback
 * follow it. No state is held here: toggle derives the new value from the saved one, stores it,
 * and hands that same value to the buttons and to the sound manager, so the three agree.
 */
#include "ui/common/SoundSwitches.h"

#include "data/PrefsKey.h"
#include "platform/app/Services.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"

namespace Vestro::Game::UI::SoundSwitches {

bool isMuted(const engine::Scene& scene, std::string_view key) {
    // Exactly 1 counts as muted; 0 or another number reads as playing.
    return engine::Services::of(scene).prefs().getInt(key, 0) == 1;
}

void setMuted(engine::Scene& scene, std::string_view key, bool muted) {
    engine::Services::of(scene).prefs().setInt(key, muted ? 1 : 0);
}

void showPair(engine::Handle<engine::Button>& on, engine::Handle<engine::Button>& off, bool muted) {
    if (auto* b = on.get()) b->gameObject().setActive(muted);
    if (auto* b = off.get()) b->gameObject().setActive(!muted);
}

void toggle(const engine::Component& owner, std::string_view key, engine::Handle<engine::Button>& on,
            engine::Handle<engine::Button>& off) {
    engine::Scene& scene = owner.scene();
    const bool muted = !isMuted(scene, key);
    setMuted(scene, key, muted);
    showPair(on, off, muted);
    const bool sound = key == PrefsKey::SOUND;
    auto* manager = Manager::SoundManager::instance.get();
    // Tested after the save and the button change, so the choice is kept even with no manager to
    // apply it.
    if (!manager) {
        engine::Log::warning(owner.className(), ": no SoundManager; the ", sound ? "sound" : "music",
                             " switch is saved but not heard");
        return;
    }
    if (sound)
        manager->SwitchSound(muted);
    else
        manager->SwitchMusic(muted);
}

}  // namespace Vestro::Game::UI::SoundSwitches
