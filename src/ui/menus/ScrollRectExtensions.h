#pragma once
// Scroll view helpers.
#include "platform/core/Math.h"

namespace engine {
class RectTransform;
class ScrollView;
}  // namespace engine

struct ScrollRectExtensions {
    // Lays out the view's canvas, then answers the content position
    // (0, -(viewport local y + child local y)) that brings `child`, a
    // rectangle inside the content, to the top of a vertical view. Moves
    // nothing. (ScrollView::contentPositionToShow also keeps the limits.)
    static engine::Vec2 GetSnapToPositionToBringChildIntoView(engine::ScrollView& instance,
                                                              engine::RectTransform& child);
};
