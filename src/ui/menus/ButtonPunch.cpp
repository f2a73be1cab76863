/*
 * Hooks Punch to the click of a Button on the same object; without a Button it can still be called
 * directly or by name.
 */
#include "ui/menus/ButtonPunch.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"

namespace Vestro::Game::UI {

ENGINE_REGISTER_COMPONENT(ButtonPunch, engine::Component);

void ButtonPunch::describe(engine::ClassBuilder<ButtonPunch>& c) {
    c.field("punch", &ButtonPunch::punch).field("seconds", &ButtonPunch::seconds).method("Punch", &ButtonPunch::Punch);
}

void ButtonPunch::onCreated() {
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        // A handle, so a click after this component is gone does nothing.
        engine::Handle<ButtonPunch> self(this);
        button->onClick.add([self] {
            if (self) self->Punch();
        });
    }
}

void ButtonPunch::Punch() {
    auto* tweens = scene().system<engine::TweenSystem>();
    // A duration of zero or less turns the effect off.
    if (!tweens || seconds <= 0.0f) return;
    tweens->punchScale(transform(), {punch, punch}, seconds, 6, 0.5f).unscaledTime();
}

}  // namespace Vestro::Game::UI
