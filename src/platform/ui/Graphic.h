#pragma once
// Base of what a UI element draws (Image, Text): a colour, whether it takes
// presses (raycastTarget), and the tint its Button puts on it for the
// pressed and disabled looks. Needs a RectTransform on its object; without
// one it draws nothing and takes no press.
//
// To add a kind of graphic, derive from it and implement draw(), which the
// UiSystem calls in hierarchy order with the element's quad in output pixels
// (the current clip already set).
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawTypes.h"

namespace engine {

template <class T>
class ClassBuilder;
class Renderer;
class RectTransform;

// Where an element lies on the output: its rectangle before rotation
// (centred where the element's centre shows), the rotation about that centre
// (degrees counter-clockwise on screen), mirroring from negative scales, and
// output pixels per canvas unit along the element's x and y.
struct UiQuad {
    ScreenRect rect;
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    Vec2 pixelsPerUnit{1.0f, 1.0f};
};

class Graphic : public Component {
    ENGINE_COMPONENT(Graphic)
public:
    static void describe(ClassBuilder<Graphic>& c);

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = clamp01(a); }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Set by a Button for its state; multiplies color() when drawn.
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color tint) { stateTint_ = tint; }
    // color() x stateTint(), what is drawn.
    Color drawColor() const;

    RectTransform* rectTransform() const;

    // The quad of `rect` (the element's own RectTransform) on the output,
    // given the map from UI world (window pixels, y up) to output pixels.
    static UiQuad quadOf(const RectTransform& rect, const Affine2& worldToOutput);

    virtual void draw(Renderer& renderer, const UiQuad& quad) = 0;

protected:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color stateTint_ = Color::white();
};

}  // namespace engine
