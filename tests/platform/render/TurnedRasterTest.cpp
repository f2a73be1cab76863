// Sprites drawn at a turn that stays are copied from rasters made already
// turned: the picture matches the turned copy it replaces, a turn that keeps
// changing never gets one, and the cache keeps a bounded number per file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/RenderTestUtil.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TurnedRaster.h"

using namespace engine;
using namespace rendertest;

TEST(TurnedRaster, TheBoxHoldsEveryPixelTheTurnedRectangleTouches) {
    struct Case {
        const char* name;
        int w, h;
        Turn turn;
        TurnedBox box;
    } cases[] = {
        {"unturned", 40, 20, {}, {0, 0, 40, 20}},
        {"a half turn", 40, 20, {180.0f}, {0, 0, 40, 20}},
        {"a quarter turn about the centre", 40, 20, {90.0f}, {10, -10, 20, 40}},
        {"a quarter turn back", 40, 20, {-90.0f}, {10, -10, 20, 40}},
        {"about the top-left corner, the right end goes up", 40, 20, {90.0f, {0, 0}}, {0, -40, 20, 40}},
        {"an eighth turn", 20, 20, {45.0f}, {-5, -5, 30, 30}},
        {"mirrored only", 30, 10, {0.0f, {0.5f, 0.5f}, true, false}, {0, 0, 30, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(turnedBox(c.w, c.h, c.turn), c.box) << c.name;
}

TEST(TurnedRaster, TurnsThatLookTheSameShareAKey) {
    EXPECT_EQ(TurnKey::of(20, 10, {12.0f}), TurnKey::of(20, 10, {12.0001f}));
    EXPECT_EQ(TurnKey::of(20, 10, {-30.0f}), TurnKey::of(20, 10, {330.0f}));
    EXPECT_EQ(TurnKey::of(20, 10, {365.0f}), TurnKey::of(20, 10, {5.0f}));
    EXPECT_NE(TurnKey::of(20, 10, {12.0f}), TurnKey::of(20, 10, {12.01f}));
    EXPECT_NE(TurnKey::of(20, 10, {12.0f}), TurnKey::of(21, 10, {12.0f}));
    EXPECT_NE(TurnKey::of(20, 10, {12.0f}), TurnKey::of(20, 10, {12.0f, {0.5f, 0.5f}, true}));
    EXPECT_NE(TurnKey::of(20, 10, {12.0f}), TurnKey::of(20, 10, {12.0f, {0.0f, 0.5f}}));
    EXPECT_FLOAT_EQ(TurnKey::of(20, 10, {-30.0f}).turn().degrees, 330.0f);
}

TEST(TurnedRaster, ClearNeighboursThinAnEdgeWithoutDarkeningIt) {
    // A 2 x 1 white strip, half a turn: the same white pixels, no grey fringe.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, 0);
    SDL_Rect strip{1, 1, 2, 2};
    SDL_FillRect(s, &strip, 0xffffffffu);
    SDL_Surface* t = turnSurface(s, {45.0f});
    ASSERT_TRUE(t);
    int seen = 0;
    for (int y = 0; y < t->h; ++y)
        for (int x = 0; x < t->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(t->pixels)[y * (t->pitch / 4) + x];
            if ((p >> 24) == 0) continue;
            ++seen;
            EXPECT_EQ(p & 0xffffffu, 0xffffffu) << "pixel " << x << ", " << y;
        }
    EXPECT_GT(seen, 4);
    SDL_FreeSurface(t);
    SDL_FreeSurface(s);
}

namespace {

// One turned sprite over a sky, drawn from a turned raster or as a turned copy.
FrameImage drawnTurned(bool rasters, const char* path, const ScreenRect& dst, const SpriteStyle& style) {
    auto r = headless(120, 100);
    if (!r) return {};
    r->textures().setTurnedRasters(rasters);
    r->beginFrame(Color::black());
    r->drawSprite("sprites/blue.svg", {0, 0, 120, 100});
    r->drawSprite(path, dst, style);
    r->present();
    return r->lastFrame();
}

// Where a sprite shows over the sky: how many pixels, and their centre.
struct Shown {
    int pixels = 0;
    double x = 0, y = 0;
};
Shown shown(const FrameImage& img) {
    const Pixel sky = img.at(0, 0);
    Shown s;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Pixel p = img.at(x, y);
            if (std::max({std::abs(p.r - sky.r), std::abs(p.g - sky.g), std::abs(p.b - sky.b)}) <= 60) continue;
            ++s.pixels;
            s.x += x;
            s.y += y;
        }
    if (s.pixels) {
        s.x /= s.pixels;
        s.y /= s.pixels;
    }
    return s;
}

}  // namespace

TEST(TurnedRaster, ASpriteFromATurnedRasterCoversWhatItsTurnedCopyCovers) {
    SpriteStyle pivotLow;
    pivotLow.rotation = -15.0f;
    pivotLow.pivot = {0.0f, 1.0f};
    SpriteStyle mirrored;
    mirrored.rotation = 200.0f;
    mirrored.flipX = true;
    SpriteStyle fadedFlip;
    fadedFlip.flipY = true;
    fadedFlip.tint = {1, 1, 1, 0.5f};
    struct Case {
        const char* name;
        const char* path;
        ScreenRect dst;
        SpriteStyle style;
        double offBy;  // pixels the centres may differ by
    } cases[] = {
        {"a slope's tile", "sprites/wide.svg", {30.4f, 30.7f, 48, 24}, SpriteStyle{.rotation = 30.0f}, 0.5},
        {"a quarter turn", "sprites/red.svg", {40, 40, 30, 20}, SpriteStyle{.rotation = 90.0f}, 0.5},
        {"about a corner", "sprites/hill.svg", {30, 40, 60, 40}, pivotLow, 0.5},
        {"mirrored upside down, faded", "sprites/wide.svg", {40, 40, 40, 20}, fadedFlip, 0.5},
        // SDL mirrors the pixel a turned copy samples, not the point: its copy sits about a pixel off the rectangle.
        {"mirrored and turned", "sprites/wide.svg", {40, 40, 40, 20}, mirrored, 1.2},
    };
    for (const Case& c : cases) {
        const Shown copy = shown(drawnTurned(false, c.path, c.dst, c.style));
        const Shown raster = shown(drawnTurned(true, c.path, c.dst, c.style));
        ASSERT_GT(copy.pixels, 100) << c.name;
        // The turned copy leaves out the rim the raster antialiases: a little more shows.
        EXPECT_NEAR(raster.pixels, copy.pixels, copy.pixels * 0.12) << c.name;
        EXPECT_NEAR(raster.x, copy.x, c.offBy) << c.name;
        EXPECT_NEAR(raster.y, copy.y, c.offBy) << c.name;
    }
}

TEST(TurnedRaster, MirroringThenAHalfTurnIsAnUpsideDownImage) {
    SpriteStyle mirroredTurned;
    mirroredTurned.flipX = true;
    mirroredTurned.rotation = 180.0f;
    SpriteStyle upsideDown;
    upsideDown.flipY = true;
    const FrameImage a = drawnTurned(true, "sprites/hill.svg", {20.5f, 20, 60, 40}, mirroredTurned);
    const FrameImage b = drawnTurned(true, "sprites/hill.svg", {20.5f, 20, 60, 40}, upsideDown);
    ASSERT_FALSE(a.empty());
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differ += a.at(x, y) != b.at(x, y);
    EXPECT_EQ(differ, 0);
}

namespace {
struct BackgroundCache {
    std::unique_ptr<Renderer> r = headless(64, 64);
    TextureCache& cache() { return r->textures(); }
    std::uint64_t frame = 1;
    const Texture* draw(float degrees) {
        TurnedBox box;
        return cache().turned("sprites/wide.svg", 24, 12, {degrees}, box);
    }
    void nextFrame() { cache().endFrame(++frame); }
};
}  // namespace

TEST(TurnedRaster, InAWindowATurnGetsARasterOnceItHoldsForTwoFrames) {
    BackgroundCache b;
    ASSERT_TRUE(b.r);
    b.cache().setBackground(true);
    // Turning every frame: no raster is ever started.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(b.draw(3.0f * i), nullptr);
        b.nextFrame();
    }
    EXPECT_EQ(b.cache().pending(), 0u);
    // Held: started on its second frame, then drawn from once made.
    EXPECT_EQ(b.draw(20.0f), nullptr);
    b.nextFrame();
    EXPECT_EQ(b.draw(20.0f), nullptr);
    EXPECT_EQ(b.cache().pending(), 1u);
    b.cache().finishPending();
    const Texture* t = b.draw(20.0f);
    ASSERT_NE(t, nullptr);
    TurnedBox box;
    b.cache().turned("sprites/wide.svg", 24, 12, {20.0f}, box);
    EXPECT_EQ(box, turnedBox(24, 12, {20.0f}));
    EXPECT_EQ(t->width, box.w);
    EXPECT_EQ(t->height, box.h);
    EXPECT_TRUE(t->opacity);  // clear corners are skipped when copied
}

TEST(TurnedRaster, AStageBeingMadeReadyTurnsAtOnceAndADrawNeedsNoExactRaster) {
    BackgroundCache b;
    ASSERT_TRUE(b.r);
    b.cache().setBackground(true);
    TextureCache::Request q{"sprites/wide.svg", 24, 12, true, true, true, {20.0f}};
    b.cache().prefetch({&q, 1});
    b.cache().finishPending();
    EXPECT_NE(b.draw(20.0f), nullptr);
    // A frame's own request for a turn it has is a lookup: nothing is made.
    const int made = b.cache().rasterisations();
    q.steady = false;
    b.nextFrame();
    b.cache().prefetch({&q, 1});
    b.cache().finishPending();
    EXPECT_EQ(b.cache().rasterisations(), made);
}

TEST(TurnedRaster, AFileKeepsABoundedNumberOfTurns) {
    BackgroundCache b;
    ASSERT_TRUE(b.r);
    // Headless: made at once, every frame a new turn.
    for (int i = 0; i < 40; ++i) {
        EXPECT_NE(b.draw(2.0f * i), nullptr) << i;
        b.nextFrame();
    }
    EXPECT_LE(b.cache().textureCount(), TextureCache::kMaxTurnedRasters);
}

TEST(TurnedRaster, SwitchedOffForAFileThatCannotLoadOrAnOddTurnThereIsNone) {
    BackgroundCache b;
    ASSERT_TRUE(b.r);
    QuietLog quiet;
    TurnedBox box;
    EXPECT_EQ(b.cache().turned("sprites/missing.svg", 24, 12, {20.0f}, box), nullptr);
    EXPECT_EQ(b.cache().turned("sprites/broken.svg", 24, 12, {20.0f}, box), nullptr);
    // Turns no key holds are left to the turned copy.
    EXPECT_EQ(b.draw(std::nanf("")), nullptr);
    EXPECT_EQ(b.cache().turned("sprites/wide.svg", 24, 12, {20.0f, {1e9f, 0.5f}}, box), nullptr);
    b.cache().setTurnedRasters(false);
    EXPECT_EQ(b.draw(20.0f), nullptr);
}
