#pragma once
// Maps the 1280x720 reference screen that input tracks are written in to a
// window and back. The reference screen is scaled to the window's height
// (scale = window height / 720) and centred horizontally, so on a wider window
// it has side bands and on a narrower one its sides fall outside. Both spaces
// have their origin at the top-left, y down. The reference centre is always
// the window centre. Headless runs use a 1280x720 window: the identity.
#include "platform/core/Math.h"

namespace engine {

class ReferenceScreen {
public:
    static constexpr Vec2 kSize{1280.0f, 720.0f};

    // A non-positive window dimension (a minimised window) falls back to the
    // reference size, so the mapping never divides by zero.
    explicit ReferenceScreen(Vec2 windowSize = kSize);

    Vec2 windowSize() const { return window_; }
    float scale() const { return scale_; }
    Vec2 toWindow(Vec2 reference) const;
    Vec2 toReference(Vec2 window) const;
    Vec2 windowCentre() const { return toWindow(kSize * 0.5f); }

private:
    Vec2 window_;
    float scale_ = 1.0f;
    float offsetX_ = 0.0f;
};

}  // namespace engine
