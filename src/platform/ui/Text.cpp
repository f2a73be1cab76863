/*
 * Turns a label's settings into a renderer style and draws the string in its element's quad; draw
 * builds the style anew through styleAt on each call.
 */
#include "platform/ui/Text.h"

#include "platform/assets/Fields.h"
#include "platform/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text, Graphic);

void Text::describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("wrap", &Text::wrap_)
        .field("bold", &Text::bold_);
}

TextStyle Text::styleAt(float pixelsPerUnit) const {
    TextStyle s;
    s.size = fontSize_ * pixelsPerUnit;
    s.color = drawColor();
    s.face = bold_ ? FontFace::Bold : FontFace::Regular;
    Vec2 f = anchorFraction(alignment_);
    // Exact comparison works because the fractions are exactly 0, 0.5 or 1; vertically 1 is the
    // top.
    s.hAlign = f.x == 0.0f ? HAlign::Left : (f.x == 1.0f ? HAlign::Right : HAlign::Center);
    s.vAlign = f.y == 1.0f ? VAlign::Top : (f.y == 0.0f ? VAlign::Bottom : VAlign::Middle);
    s.wrap = wrap_;
    return s;
}

void Text::draw(Renderer& renderer, const UiQuad& quad) {
    if (text_.empty() || drawColor().a <= 0.0f) return;
    TextStyle style = styleAt(quad.pixelsPerUnit.y);
    // Text under one output pixel is skipped, such as size 28 at 0.03 pixels per unit.
    if (style.size < 1.0f) return;
    renderer.drawText(text_, quad.rect, style);
}

}  // namespace engine
