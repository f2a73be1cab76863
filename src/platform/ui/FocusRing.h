#pragma once
// How the UiSystem draws the keyboard focus: a ring around the focused
// button, drawn over every canvas, `gap` canvas units clear of the button's
// rectangle. The first active FocusRing in the scene is used; with none (or
// no sprite) the ring is a plain two-tone rectangle.
//
// The sprite is a rounded ring drawn as a 9-slice: each corner is `corner`
// pixels of the image, the band `band` pixels wide from its outer edge, and
// the middle a short straight piece that stretches. The corners are scaled
// to the ring's corner radius (so the band scales with them): half the
// ring's shorter side around a square-ish button (a circle round a round
// icon) and around one at least twice as wide as tall (a pill), `roundness`
// times it around those in between (a rounded rectangle that clears a card's
// corners), and never more than `maxRadius` (0: no limit), so that the band
// of a big button's ring is no wider than a small one's.
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/render/DrawTypes.h"

namespace engine {

template <class T>
class ClassBuilder;
class Renderer;

class FocusRing : public Component {
    ENGINE_COMPONENT(FocusRing)
public:
    static void describe(ClassBuilder<FocusRing>& c);

    AssetPath sprite;
    float corner = 64.0f;     // image pixels
    float band = 16.0f;       // image pixels, less than corner
    float gap = 4.0f;         // canvas units
    float roundness = 0.3f;   // corner radius / shorter side, around cards
    float maxRadius = 60.0f;  // canvas units

    struct Shape {
        ScreenRect outer;     // output pixels, whole pixels
        float radius = 0.0f;  // of the outer edge, output pixels
    };
    // Where the ring lies around `button` (output pixels); `unitScale` is
    // output pixels per canvas unit.
    Shape shapeFor(const ScreenRect& button, float unitScale) const;

    void draw(Renderer& renderer, const ScreenRect& button, float unitScale) const;
    // The look without a FocusRing in the scene.
    static void drawPlain(Renderer& renderer, const ScreenRect& button, float unitScale);
};

}  // namespace engine
