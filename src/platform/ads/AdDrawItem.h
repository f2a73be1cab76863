#pragma once
// What the ads layer wants on screen, as plain data for the render layer:
// rectangles and text in window pixels (origin top left, y down), listed in
// draw order (later items over earlier ones).
#include <string>

#include "platform/core/Math.h"

namespace engine {

struct AdRect {
    Vec2 pos;   // top-left corner
    Vec2 size;  // width, height; never negative

    // Left and top edges inside, right and bottom outside.
    constexpr bool contains(Vec2 p) const {
        return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
    }
    constexpr bool operator==(const AdRect&) const = default;
};

struct AdDrawItem {
    enum class Kind { Rect, Text };

    Kind kind = Kind::Rect;
    AdRect rect;         // Rect: the filled area. Text: the box the text is centred in.
    Color color;         // fill, or text colour
    std::string text;    // Text only, UTF-8
    float fontSize = 0;  // Text only: pixel height of the font
};

}  // namespace engine
