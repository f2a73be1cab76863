/*
 * Gives every screen one way to the sound service: PlaySoundClick hands the click's name to
 * PlayUISound.
 */
#include "ui/level/UICore.h"

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::UI {

ENGINE_REGISTER_COMPONENT(UICore, engine::Component);

void UICore::describe(engine::ClassBuilder<UICore>& c) {
    c.field("coversWorld", &UICore::coversWorld).method("PlaySoundClick", &UICore::PlaySoundClick);
}

void UICore::PlaySoundClick() { PlayUISound(SoundName::SOUND_CLICK); }

void UICore::PlayUISound(std::string_view name) {
    // Looked up at each call, so a service that appears after the screen was created is used from
    // then on.
    if (auto* sound = Manager::SoundManager::instance.get()) {
        sound->PlaySound(name);
        return;
    }
    // A screen shown before (or without) the sound service stays usable.
    engine::Log::warning("UI '", gameObject().name(), "': no SoundManager for \"", name, "\"");
}

}  // namespace Vestro::Game::UI
