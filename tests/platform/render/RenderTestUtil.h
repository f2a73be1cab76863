#pragma once
// Helpers shared by the render tests: the fixture content folder, a headless
// renderer, and pixel checks over named regions of a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/ContentFolder.h"
#include "platform/core/Log.h"
#include "platform/render/FrameImage.h"
#include "platform/render/Renderer.h"

namespace rendertest {

inline std::string fixtures() { return std::string(VESTRO_TEST_FIXTURES) + "/render"; }

inline std::unique_ptr<engine::Renderer> headless(int w = 320, int h = 180) {
    auto r = engine::Renderer::createHeadless(w, h);
    if (r) r->setContentFolder(engine::ContentFolder(fixtures()));
    return r;
}

inline bool near(engine::Pixel p, int r, int g, int b, int tolerance = 12) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// How many pixels of the region differ from the colour (r, g, b) by more than the tolerance.
inline int pixelsUnlike(const engine::FrameImage& img, int x0, int y0, int w, int h, int r, int g, int b,
                        int tolerance = 24) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!near(img.at(x, y), r, g, b, tolerance)) ++n;
    return n;
}

inline ::testing::AssertionResult pixelIs(const engine::FrameImage& img, int x, int y, int r, int g, int b,
                                          int tolerance = 12) {
    engine::Pixel p = img.at(x, y);
    if (near(p, r, g, b, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p.r) << ", " << int(p.g)
                                         << ", " << int(p.b) << "), expected about (" << r << ", " << g << ", " << b
                                         << ")";
}

// Quiet log for tests that provoke errors on purpose.
class QuietLog {
public:
    QuietLog() {
        engine::Log::clear();
        engine::Log::setPrinting(false);
    }
    ~QuietLog() { engine::Log::setPrinting(true); }
};

}  // namespace rendertest
