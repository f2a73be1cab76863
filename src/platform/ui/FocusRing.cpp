#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(FocusRing, Component);

void FocusRing::describe(ClassBuilder<FocusRing>& c) {
    c.field("sprite", &FocusRing::sprite)
        .field("corner", &FocusRing::corner)
        .field("band", &FocusRing::band)
        .field("gap", &FocusRing::gap)
        .field("roundness", &FocusRing::roundness)
        .field("maxRadius", &FocusRing::maxRadius);
}

namespace {
ScreenRect inflate(const ScreenRect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
ScreenRect snapped(const ScreenRect& r) {
    float x = std::round(r.x), y = std::round(r.y);
    return {x, y, std::round(r.right()) - x, std::round(r.bottom()) - y};
}
}  // namespace

FocusRing::Shape FocusRing::shapeFor(const ScreenRect& button, float unitScale) const {
    const float shorter = std::min(button.w, button.h), longer = std::max(button.w, button.h);
    if (shorter <= 0.0f || corner <= 0.0f) return {};
    // Square-ish buttons here are round icons and wide ones pills; those in between are cards.
    const bool card = longer > shorter * 1.15f && longer < shorter * 2.0f;
    const float share = card ? std::clamp(roundness, 0.0f, 0.5f) : 0.5f;
    const float g = std::max(0.0f, gap) * unitScale;
    const float b = std::clamp(band, 0.0f, corner * 0.9f);
    // radius = share * (shorter + 2 gap + 2 band drawn), and band drawn = b * radius / corner.
    float radius = share * (shorter + 2 * g) / (1.0f - 2 * share * b / corner);
    // The band grows with the radius: big buttons keep a band as wide as the rest.
    if (maxRadius > 0.0f) radius = std::min(radius, maxRadius * unitScale);
    // Whole pixels for the corners and the rectangle: the pieces of the
    // 9-slice then meet without a seam.
    radius = std::round(radius);
    const float drawnBand = b * radius / corner;
    return {snapped(inflate(button, g + drawnBand)), radius};
}

void FocusRing::draw(Renderer& renderer, const ScreenRect& button, float unitScale) const {
    if (sprite.empty() || corner <= 0.0f) {
        drawPlain(renderer, button, unitScale);
        return;
    }
    Shape shape = shapeFor(button, unitScale);
    if (shape.outer.empty() || shape.radius <= 0.0f) return;
    const float scale = shape.radius / corner;
    SpriteStyle style;
    style.slice = {corner, corner, corner, corner, scale};
    // Rasterised at the scale its corners are drawn at, not at the ring's
    // size: a raster much larger than the corners thins their strokes.
    Vec2 natural = renderer.spriteSize(sprite.path);
    renderer.drawTexture(renderer.textures().get(sprite.path, natural.x * scale, natural.y * scale), shape.outer,
                         style);
}

void FocusRing::drawPlain(Renderer& renderer, const ScreenRect& button, float unitScale) {
    const float line = std::max(1.0f, std::round(3.0f * unitScale));
    ScreenRect ring = snapped(inflate(button, 4.0f * unitScale + 4 * line));
    renderer.drawRect(ring, {0.23f, 0.16f, 0.47f, 1.0f}, 4 * line);
    renderer.drawRect(inflate(ring, -line), {1.0f, 0.83f, 0.23f, 1.0f}, 2 * line);
}

}  // namespace engine
