#pragma once
// A rectangle in a UI element's local space: canvas units, y up, measured
// from the element's pivot (so a centred pivot gives x = -w/2, y = -h/2).
#include "platform/core/Math.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges included, so a zero-size rectangle still holds its own point.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
