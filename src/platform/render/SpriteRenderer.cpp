#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer, RenderComponent);

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite_)
        .field("size", &SpriteRenderer::size_)
        .field("pivot", &SpriteRenderer::pivot_)
        .field("color", &SpriteRenderer::color_)
        .field("flipX", &SpriteRenderer::flipX_)
        .field("flipY", &SpriteRenderer::flipY_);
}

Bounds SpriteRenderer::bounds() const {
    Affine2 m = transform().localToWorld();
    Vec2 lo{-pivot_.x * size_.x, -pivot_.y * size_.y};
    Vec2 hi = lo + size_;
    Vec2 p = m.apply(lo);
    Bounds b{p, p};
    b.encapsulate(m.apply({hi.x, lo.y}));
    b.encapsulate(m.apply(hi));
    b.encapsulate(m.apply({lo.x, hi.y}));
    return b;
}

void SpriteRenderer::draw(Renderer& renderer, const Affine2& worldToScreen) {
    if (sprite_.empty()) return;
    Affine2 m = worldToScreen * transform().localToWorld();
    Vec2 ax = m.applyVector({1, 0});  // where local x and y point on screen
    Vec2 ay = m.applyVector({0, 1});
    float w = ax.length() * std::abs(size_.x);
    float h = ay.length() * std::abs(size_.y);
    if (!(w > 0.0f && h > 0.0f)) return;
    Vec2 center = m.apply({(0.5f - pivot_.x) * size_.x, (0.5f - pivot_.y) * size_.y});
    SpriteStyle style;
    style.tint = color_;
    // The screen's y points down, so an unmirrored sprite has a negative
    // determinant; a positive one (a negative scale or size) is a mirror
    // image, drawn as a horizontal flip followed by the rotation that takes
    // the flipped image's right edge to where local +x points.
    Vec2 ex = size_.x < 0 ? -ax : ax;
    Vec2 ey = size_.y < 0 ? -ay : ay;
    bool mirrored = (ex.x * ey.y - ex.y * ey.x) > 0.0f;
    Vec2 right = mirrored ? -ex : ex;
    style.flipX = flipX_ != mirrored;
    style.flipY = flipY_;
    float degrees = std::atan2(-right.y, right.x) * kRadToDeg;
    if (std::abs(degrees) < 1e-3f) degrees = 0.0f;
    style.rotation = degrees;
    renderer.drawSprite(sprite_.path, {center.x - w * 0.5f, center.y - h * 0.5f, w, h}, style);
}

}  // namespace engine
