#pragma once
// Plain values of the screen-space drawing API (see Renderer.h): rectangles
// in window pixels (origin top left, y down) and the options of a draw call.
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// A rectangle in output pixels: top-left corner and size. A negative size is
// treated as empty.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool empty() const { return !(w > 0.0f && h > 0.0f); }
    // Left and top edges inside, right and bottom outside.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    // The overlap of two rectangles (empty, w = h = 0, when they do not overlap).
    constexpr ScreenRect intersect(const ScreenRect& o) const {
        float l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
        float r = right() < o.right() ? right() : o.right(), b = bottom() < o.bottom() ? bottom() : o.bottom();
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

// 9-slice borders, in pixels of the image at its natural size (an SVG's
// width/height, a PNG's pixels). Drawn, each border is `scale` times as wide;
// the corners keep their size, the edges stretch along one axis, the centre
// along both. All zero: the whole image stretches to the rectangle.
struct NineSlice {
    float left = 0, top = 0, right = 0, bottom = 0;
    float scale = 1.0f;
    constexpr bool active() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    constexpr bool operator==(const NineSlice&) const = default;
};

struct SpriteStyle {
    Color tint = Color::white();  // multiplies the image; tint.a is the opacity
    float rotation = 0.0f;        // degrees, counter-clockwise on screen, about the pivot
    Vec2 pivot{0.5f, 0.5f};       // rotation centre, as a fraction of the rectangle (0,0 = top left)
    bool flipX = false;           // mirror left-right within the rectangle
    bool flipY = false;           // mirror top-bottom within the rectangle
    NineSlice slice{};            // ignored while rotated or flipped
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class FontFace { Regular, Bold };  // DejaVu Sans and DejaVu Sans Bold

struct TextStyle {
    float size = 16.0f;  // font size in pixels (rounded to a whole pixel)
    Color color = Color::white();
    FontFace face = FontFace::Regular;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // Wrap at the box's width (breaking at spaces; a word longer than the
    // line is broken). Without it, text is one line per '\n'.
    bool wrap = false;
};

// One pixel of a captured frame, 8 bits per channel.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
};

}  // namespace engine
