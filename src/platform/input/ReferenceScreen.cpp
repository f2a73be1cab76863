/*
 * Works out one scale and one horizontal offset up front, which both mappings then share.
 */
#include "platform/input/ReferenceScreen.h"

namespace engine {

ReferenceScreen::ReferenceScreen(Vec2 windowSize) : window_(windowSize) {
    // The negated comparison also catches NaN.
    if (!(window_.x > 0.0f) || !(window_.y > 0.0f)) window_ = kSize;
    scale_ = window_.y / kSize.y;
    // Negative on narrow windows: 960x720 gives (960 - 1280) / 2 = -160.
    offsetX_ = (window_.x - kSize.x * scale_) * 0.5f;
}

Vec2 ReferenceScreen::toWindow(Vec2 reference) const { return {reference.x * scale_ + offsetX_, reference.y * scale_}; }

Vec2 ReferenceScreen::toReference(Vec2 window) const { return {(window.x - offsetX_) / scale_, window.y / scale_}; }

}  // namespace engine
