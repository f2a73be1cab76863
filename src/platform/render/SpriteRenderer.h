#pragma once
// Draws one sprite (an SVG or PNG of the content folder) as a rectangle of
// `size` world units in its object's local space, placed by the pivot,
// turned and scaled with the object. Rotations and scales combine exactly
// except for shear (a non-uniformly scaled parent of a rotated child), which
// is drawn as the nearest rotated rectangle.
#include <string>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Math.h"
#include "platform/render/RenderComponent.h"

namespace engine {

class SpriteRenderer : public RenderComponent {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    static void describe(ClassBuilder<SpriteRenderer>& c);

    const AssetPath& sprite() const { return sprite_; }
    // A content path; empty draws nothing. Not checked here: a bad path draws
    // the placeholder and logs once (see TextureCache).
    void setSprite(AssetPath sprite) { sprite_ = std::move(sprite); }
    Vec2 size() const { return size_; }  // world units, before the object's scale
    void setSize(Vec2 size) { size_ = size; }
    Vec2 pivot() const { return pivot_; }  // fraction of the size, (0,0) bottom left
    void setPivot(Vec2 pivot) { pivot_ = pivot; }
    Color color() const { return color_; }  // tint; color.a is the opacity
    void setColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }

    Bounds bounds() const override;
    void draw(Renderer& renderer, const Affine2& worldToScreen) override;

protected:
    bool hasContent() const override { return !sprite_.empty(); }

private:
    AssetPath sprite_;
    Vec2 size_{1.0f, 1.0f};
    Vec2 pivot_{0.5f, 0.5f};
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
