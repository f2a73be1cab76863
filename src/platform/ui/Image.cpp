/*
 * Draws an element's quad as a sprite, or as a filled rectangle when no sprite is set. draw()
 * leaves early if nothing would show, picks the active sprite, optionally shrinks the rectangle to
 * the image's proportions, then passes tint, rotation, flips and slicing to the renderer in one
 * SpriteStyle.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/assets/Fields.h"
#include "platform/render/Renderer.h"

namespace engine {

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<const char*, ImageType> values[] = {
        {"Simple", ImageType::Simple},
        {"Sliced", ImageType::Sliced},
    };
};

ENGINE_REGISTER_COMPONENT(Image, Graphic);

void ImageBorder::describeRecord(RecordBuilder<ImageBorder>& r) {
    r.field("left", &ImageBorder::left)
        .field("top", &ImageBorder::top)
        .field("right", &ImageBorder::right)
        .field("bottom", &ImageBorder::bottom);
}

void Image::describe(ClassBuilder<Image>& c) {
    c.field("sprite", &Image::sprite_)
        .field("overrideSprite", &Image::overrideSprite_)
        .field("imageType", &Image::type_)  // "type" names the component class in a template
        .field("border", &Image::border_)
        .field("preserveAspect", &Image::preserveAspect_);
}

void Image::draw(Renderer& renderer, const UiQuad& quad) {
    Color tint = drawColor();
    if (tint.a <= 0.0f || quad.rect.empty()) return;
    const AssetPath& sprite = activeSprite();
    if (sprite.empty()) {
        // The renderer fills axis-aligned rectangles only; a turned panel fills its unturned box.
        renderer.fillRect(quad.rect, tint);
        return;
    }
    ScreenRect dst = quad.rect;
    if (preserveAspect_) {
        Vec2 natural = renderer.spriteSize(sprite.path);
        // A natural size with a zero side would divide by zero below; such a sprite keeps the
        // whole rectangle.
        if (natural.x > 0.0f && natural.y > 0.0f) {
            // The smaller ratio fits both axes: a 200x100 image in a 100x100 rectangle gets s =
            // 0.5, is drawn 100x50 and starts 25 lower. The centre stays put.
            float s = std::min(dst.w / natural.x, dst.h / natural.y);
            Vec2 fit = natural * s;
            dst = {dst.x + (dst.w - fit.x) * 0.5f, dst.y + (dst.h - fit.y) * 0.5f, fit.x, fit.y};
        }
    }
    SpriteStyle style;
    style.tint = tint;
    style.rotation = quad.rotation;
    style.flipX = quad.flipX;
    style.flipY = quad.flipY;
    // One factor, the vertical scale, serves all four borders: at 1.5 output pixels per unit, a
    // border of 10 is drawn 15 wide.
    if (type_ == ImageType::Sliced)
        style.slice = {border_.left, border_.top, border_.right, border_.bottom, quad.pixelsPerUnit.y};
    renderer.drawSprite(sprite.path, dst, style);
}

}  // namespace engine
