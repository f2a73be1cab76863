/*
 * Works out what drawing an element needs: its tinted colour and its place on the output. quadOf()
 * joins the element's transform with the output map, then splits the result into an unrotated
 * rectangle, an angle and a flip.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Graphic, Component);

void Graphic::describe(ClassBuilder<Graphic>& c) {
    c.field("color", &Graphic::color_).field("raycastTarget", &Graphic::raycastTarget_);
}

Color Graphic::drawColor() const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a};
}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

UiQuad Graphic::quadOf(const RectTransform& rect, const Affine2& worldToOutput) {
    Affine2 m = worldToOutput * rect.transform().localToWorld();
    UiRect r = rect.rect();
    // Where one canvas unit along x and y lands: with ax of length 1.5, a rectangle 100 wide
    // becomes 150 output pixels.
    Vec2 ax = m.applyVector({1, 0});
    Vec2 ay = m.applyVector({0, 1});
    float w = ax.length() * r.w, h = ay.length() * r.h;
    Vec2 centre = m.apply(r.center());
    UiQuad q;
    q.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    q.pixelsPerUnit = {ax.length(), ay.length()};
    // The output's y points down, so an unmirrored element has a negative
    // determinant; a positive one (a negative scale) is drawn flipped.
    bool mirrored = (ax.x * ay.y - ax.y * ay.x) > 0.0f;
    // Undoing the mirror first makes a plain horizontal flip 0 degrees plus flipX. A vertical flip
    // comes out as flipX plus a half turn, so flipY is never set here.
    Vec2 right = mirrored ? -ax : ax;
    q.flipX = mirrored;
    float degrees = std::atan2(-right.y, right.x) * kRadToDeg;
    q.rotation = std::abs(degrees) < 1e-3f ? 0.0f : degrees;
    return q;
}

}  // namespace engine
