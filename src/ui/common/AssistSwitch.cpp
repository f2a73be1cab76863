/*
 * Keeps no copy of the setting: isOn reads it from the saved preferences each time, and both the
 * tap and the drawing go through isOn. A tap runs Toggle, which saves the opposite value, clicks
 * and redraws, so the pill shows what the store holds.
 */
#include "ui/common/AssistSwitch.h"

#include "character/RunAssists.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::UI {

ENGINE_REGISTER_COMPONENT(AssistSwitch, engine::Component);

void AssistSwitch::describe(engine::ClassBuilder<AssistSwitch>& c) {
    c.field("key", &AssistSwitch::key)
        .field("title", &AssistSwitch::title)
        .field("label", &AssistSwitch::label)
        .field("onSprite", &AssistSwitch::onSprite)
        .field("offSprite", &AssistSwitch::offSprite)
        .method("Toggle", &AssistSwitch::Toggle);
}

void AssistSwitch::onCreated() {
    if (key.empty()) engine::Log::error("AssistSwitch on '", gameObject().name(), "': field 'key' is empty");
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) {
        engine::Log::error("AssistSwitch on '", gameObject().name(), "': no Button to tap");
        return;
    }
    // The button's callback holds a handle instead of `this`, and tests it, so a tap arriving
    // after this component is gone does nothing.
    engine::Handle<AssistSwitch> self(this);
    button->onClick.add([self] {
        if (self) self->Toggle();
    });
}

void AssistSwitch::onShown() { show(); }

// Only exactly 1 is on; an unsaved key reads as 0 and is off, as is an empty key.
bool AssistSwitch::isOn() const { return !key.empty() && engine::Services::of(scene()).prefs().getInt(key, 0) == 1; }

void AssistSwitch::Toggle() {
    if (key.empty()) return;
    Main::RunAssists::set(engine::Services::of(scene()).prefs(), key, !isOn());
    // The setting is already saved here, so a scene without a sound service loses only the click.
    if (auto* sound = Manager::SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_CLICK);
    show();
}

void AssistSwitch::show() {
    const bool on = isOn();
    if (auto* image = gameObject().getComponent<engine::Image>()) image->setOverrideSprite(on ? onSprite : offSprite);
    if (auto* text = label.get()) text->setText(title + (on ? ": ON" : ": OFF"));
}

}  // namespace Vestro::Game::UI
