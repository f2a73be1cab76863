/*
 * Keeps a button's tint in step with its state and fires its tap handlers. The setters and the
 * pressed and hidden hooks store the new state, then call applyLook(), which puts currentTint() on
 * the target graphic. click() checks the state but does not change it.
 */
#include "platform/ui/Button.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, Component);

void Button::describe(ClassBuilder<Button>& c) {
    c.field("interactable", &Button::interactable_)
        .field("targetGraphic", &Button::targetGraphic_)
        .field("normalColor", &Button::normalColor_)
        .field("pressedColor", &Button::pressedColor_)
        .field("disabledColor", &Button::disabledColor_);
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    applyLook();
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Button::setTargetGraphic(Graphic* g) {
    // Looked up before the field changes, so the graphic being let go does not keep this button's
    // tint.
    if (Graphic* old = targetGraphic()) old->setStateTint(Color::white());
    targetGraphic_ = g;
    applyLook();
}

void Button::setColors(Color normal, Color pressed, Color disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
    applyLook();
}

Color Button::currentTint() const {
    if (!interactable_) return disabledColor_;
    return pressed_ ? pressedColor_ : normalColor_;
}

void Button::applyLook() {
    if (Graphic* g = targetGraphic()) g->setStateTint(currentTint());
}

void Button::setPressed(bool on) {
    pressed_ = on;
    applyLook();
}

void Button::onHidden() {
    // A button hidden while held down would otherwise still look pressed when shown again.
    pressed_ = false;
    applyLook();
}

bool Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

}  // namespace engine
