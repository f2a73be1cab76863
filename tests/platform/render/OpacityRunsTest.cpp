// A raster's opacity runs tile it, and each says truly what its pixels are:
// drawing skips the clear ones and copies the opaque ones without blending.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/OpacityRuns.h"

using namespace engine;

namespace {

using Alpha = std::function<int(int x, int y)>;  // 0..255

// The caller owns the returned surface and must free it. SDL gives the pitch in bytes and may pad
// rows, so a row's start is y * (pitch / 4) in 32-bit pixels, not y * w.
SDL_Surface* surface(int w, int h, const Alpha& alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                (static_cast<Uint32>(alpha(x, y)) << 24) | 0x00336699u;
    return s;
}

}  // namespace

// Each case gives an alpha pattern and an upper limit on the number of runs. The last case sets
// one corner pixel to 254: that is enough to make opaque() false, and no Opaque run may contain
// it.
TEST(OpacityRuns, RunsTileTheRasterAndTellTheTruthAboutEachPixel) {
    struct Case {
        const char* name;
        int w, h;
        Alpha alpha;
        bool opaque;
        std::size_t maxRuns;
    } cases[] = {
        {"opaque", 100, 70, [](int, int) { return 255; }, true, 1},
        {"clear", 40, 40, [](int, int) { return 0; }, false, 1},
        {"clear over opaque", 64, 96, [](int, int y) { return y < 40 ? 0 : 255; }, false, 3},
        {"a hill", 200, 90, [](int x, int y) { return y > 30 + x / 10    ? 255
                                                      : y == 30 + x / 10 ? 128
                                                                         : 0; }, false,
         200},
        {"one faint pixel", 70, 33, [](int x, int y) { return x == 69 && y == 32 ? 254 : 255; }, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* s = surface(c.w, c.h, c.alpha);
        const OpacityRuns runs = OpacityRuns::of(s);
        // The surface is gone before the runs are read, so they must not point into its pixels.
        SDL_FreeSurface(s);
        EXPECT_EQ(runs.opaque(), c.opaque);
        EXPECT_LE(runs.runs.size(), c.maxRuns);
        // One counter per pixel, row by row: a gap leaves 0 and an overlap leaves 2.
        std::vector<int> hits(static_cast<std::size_t>(c.w * c.h), 0);
        for (const OpacityRuns::Run& r : runs.runs)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) {
                    // Fatal, because a run outside the raster would make the next line write
                    // outside hits.
                    ASSERT_TRUE(x >= 0 && x < c.w && y >= 0 && y < c.h) << x << ", " << y;
                    ++hits[static_cast<std::size_t>(y * c.w + x)];
                    const int a = c.alpha(x, y);
                    // Only Clear and Opaque make a promise about alpha. A pixel of 128, as on the
                    // hill's edge, passes in a run of another kind.
                    if (r.kind == OpacityRuns::Kind::Clear) {
                        ASSERT_EQ(a, 0) << x << ", " << y;
                    }
                    if (r.kind == OpacityRuns::Kind::Opaque) {
                        ASSERT_EQ(a, 255) << x << ", " << y;
                    }
                }
        EXPECT_TRUE(std::all_of(hits.begin(), hits.end(), [](int n) { return n == 1; }));
    }
}

// A surface in another pixel format, or no surface at all, gives an empty list. opaque() must then
// be false, so that having no runs is not taken for being fully covered.
TEST(OpacityRuns, AnotherFormatHasNoRuns) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_TRUE(OpacityRuns::of(s).runs.empty());
    EXPECT_FALSE(OpacityRuns::of(s).opaque());
    SDL_FreeSurface(s);
    EXPECT_TRUE(OpacityRuns::of(nullptr).runs.empty());
}
