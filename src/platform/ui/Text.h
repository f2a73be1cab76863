#pragma once
// A text label (UTF-8) drawn in its rectangle with DejaVu Sans (or Bold),
// placed by `alignment` and wrapped at the rectangle's width when `wrap` is
// on (default). fontSize is in canvas units, so text scales with the canvas
// and with the element's Transform scale. Text that does not fit overflows
// the rectangle (a scroll view or mask clips it). Text is not turned with
// its element's rotation. raycastTarget is off by default, so a label on a
// button lets the press through to the button.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    static void describe(ClassBuilder<Text>& c);

    Text() { raycastTarget_ = false; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size > 0.0f ? size : 0.0f; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }

    // The renderer's style for this text at `pixelsPerUnit` output pixels per canvas unit.
    TextStyle styleAt(float pixelsPerUnit) const;

    void draw(Renderer& renderer, const UiQuad& quad) override;

private:
    std::string text_;
    float fontSize_ = 28.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bold_ = false;
};

}  // namespace engine
