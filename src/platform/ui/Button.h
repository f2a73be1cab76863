#pragma once
// A tappable element. Add tap handlers from code:
//   button.onClick.add([this] { OnClickPlay(); });
// onClick fires when a press that went down on the button is released over
// it (see UiSystem.h), only while the button is interactable and active.
//
// Looks: the target graphic (the field, else the first Graphic on this
// object) is tinted normalColor, pressedColor while held down with the
// pointer over it, and disabledColor while not interactable (grey and half
// transparent by default). A non-interactable button still takes presses,
// so they do not fall through to what lies below. Click sounds are the
// game's business (a handler plays them).
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"

namespace engine {

template <class T>
class ClassBuilder;
class Graphic;

class Button : public Component {
    ENGINE_COMPONENT(Button)
public:
    static void describe(ClassBuilder<Button>& c);

    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Held down by the pointer, which is over it.
    bool pressed() const { return pressed_; }

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    Color normalColor() const { return normalColor_; }
    Color pressedColor() const { return pressedColor_; }
    Color disabledColor() const { return disabledColor_; }
    void setColors(Color normal, Color pressed, Color disabled);
    // The tint for the current state.
    Color currentTint() const;

    // Fires onClick if interactable and active; false when it did not.
    // The UiSystem calls it; tests and automation may too.
    bool click();

    // UiSystem use: the pointer holds it down (over it or not).
    void setPressed(bool on);
    // Puts the state's tint on the target graphic.
    void applyLook();

    void onShown() override { applyLook(); }
    void onHidden() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Handle<Graphic> targetGraphic_;
    Color normalColor_ = Color::white();
    Color pressedColor_{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor_{0.55f, 0.55f, 0.55f, 0.5f};
};

}  // namespace engine
