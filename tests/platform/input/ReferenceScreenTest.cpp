/*
 * Checks the mapping between the fixed reference screen and real windows, in both directions, and
 * what happens when a window has no usable size.
 */
#include <gtest/gtest.h>

#include "platform/input/ReferenceScreen.h"

namespace engine {
namespace {

TEST(ReferenceScreen, MapsByHeightAndCentresHorizontally) {
    struct Case {
        Vec2 window;
        Vec2 reference;
        Vec2 expected;
    };
    // The height sets the scale and the width is centred. For 720x1280 the scale is 1280 / 720 =
    // 1.7778, the reference width becomes 2275.56, and the left edge lies at (720 - 2275.56) / 2 =
    // -777.78, outside the window.
    const Case cases[] = {
        {{1280, 720}, {0, 0}, {0, 0}},  // headless: identity
        {{1280, 720}, {1280, 720}, {1280, 720}},
        {{1920, 1080}, {640, 360}, {960, 540}},  // same aspect, scaled
        {{1920, 1080}, {1280, 0}, {1920, 0}},
        {{2560, 1080}, {0, 0}, {320, 0}},  // wider: side bands of 320
        {{2560, 1080}, {1280, 720}, {2240, 1080}},
        {{720, 1280}, {640, 360}, {360, 640}},  // narrower: centre stays the centre
        {{720, 1280}, {0, 0}, {-777.7778f, 0}},
    };
    for (const Case& c : cases) {
        ReferenceScreen s(c.window);
        Vec2 w = s.toWindow(c.reference);
        EXPECT_NEAR(w.x, c.expected.x, 1e-3) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(w.y, c.expected.y, 1e-3) << c.window.x << "x" << c.window.y;
        Vec2 back = s.toReference(w);
        EXPECT_NEAR(back.x, c.reference.x, 1e-3);
        EXPECT_NEAR(back.y, c.reference.y, 1e-3);
        EXPECT_NEAR(s.windowCentre().x, c.window.x / 2, 1e-3);
        EXPECT_NEAR(s.windowCentre().y, c.window.y / 2, 1e-3);
    }
}

TEST(ReferenceScreen, EmptyWindowFallsBackToReferenceSize) {
    // One side of zero or less is enough to discard the whole size. This keeps the scale from
    // becoming zero, which toReference could not undo.
    for (Vec2 size : {Vec2(0, 0), Vec2(1280, 0), Vec2(-5, 720)}) {
        ReferenceScreen s(size);
        EXPECT_EQ(s.windowSize(), ReferenceScreen::kSize);
        EXPECT_EQ(s.scale(), 1.0f);
        EXPECT_EQ(s.toReference({100, 200}), Vec2(100, 200));
    }
}

}  // namespace
}  // namespace engine
