#pragma once
// A picture or a plain panel. With a sprite (a content path, SVG or PNG) it
// draws the sprite over its rectangle, tinted by its colour; with none it
// fills the rectangle with its colour (a panel; alpha 0 makes an invisible
// panel that still takes presses, e.g. the backdrop of a modal dialog).
// The override sprite, when set, is drawn instead of the sprite.
//
// imageType Sliced draws the sprite as a 9-slice: `border` is in pixels of the image at
// its natural size and is drawn that many canvas units wide. preserveAspect
// fits the sprite inside the rectangle at its own aspect ratio, centred.
#include "platform/assets/AssetRefs.h"
#include "platform/ui/Graphic.h"

namespace engine {

template <class R>
class RecordBuilder;

enum class ImageType { Simple, Sliced };

struct ImageBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    static void describeRecord(RecordBuilder<ImageBorder>& r);
    bool operator==(const ImageBorder&) const = default;
};

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    static void describe(ClassBuilder<Image>& c);

    const AssetPath& sprite() const { return sprite_; }
    void setSprite(AssetPath sprite) { sprite_ = std::move(sprite); }
    const AssetPath& overrideSprite() const { return overrideSprite_; }
    void setOverrideSprite(AssetPath sprite) { overrideSprite_ = std::move(sprite); }
    // What is drawn: the override sprite when set, else the sprite.
    const AssetPath& activeSprite() const { return overrideSprite_.empty() ? sprite_ : overrideSprite_; }

    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    ImageBorder border() const { return border_; }
    void setBorder(ImageBorder b) { border_ = b; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void draw(Renderer& renderer, const UiQuad& quad) override;

private:
    AssetPath sprite_;
    AssetPath overrideSprite_;
    ImageType type_ = ImageType::Simple;
    ImageBorder border_{};
    bool preserveAspect_ = false;
};

}  // namespace engine
