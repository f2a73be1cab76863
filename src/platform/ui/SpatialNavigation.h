#pragma once
// The geometry of keyboard navigation, on rectangles in window pixels (y
// down): the order Tab goes through buttons, and the button an arrow key
// moves to. Pure functions, so the rules can be tested on plain rectangles.
//
// Reading order: rows from the top, each left to right. Rectangles are
// taken by their centres, top first; one joins the current row while its
// centre lies above the bottom edge of the row's first rectangle, so a row
// of buttons of different heights (a big Resume between Replay and Map)
// reads as one row. Equal centres keep their order in the input.
//
// Moving in a direction: the candidates are the rectangles whose centre
// lies beyond the current one's centre that way. Those overlapping the
// current one's row (for left and right) or column (for up and down) come
// first; among equals, the nearest by 13 * major^2 + minor^2, where major is
// the gap between the facing edges along the direction (0 when they
// overlap) and minor the offset of the centres across it, so a button
// straight ahead beats a closer one far off to the side. Ties go to the
// earlier in reading order. No candidate: nothing (the focus stays).
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/DrawTypes.h"

namespace engine {

enum class NavDirection { Up, Down, Left, Right };

class SpatialNavigation {
public:
    static std::vector<std::size_t> readingOrder(std::span<const ScreenRect> rects);
    // From rects[from]; nullopt when there is nothing that way (or `from` is out of range).
    static std::optional<std::size_t> neighbour(std::span<const ScreenRect> rects, std::size_t from, NavDirection d);
};

}  // namespace engine
