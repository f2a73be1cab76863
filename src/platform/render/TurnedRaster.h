#pragma once
// A sprite drawn at a turn that stays (a sloped ground tile, a tilted prop)
// is kept as a raster already turned: the software renderer turns a copy
// pixel by pixel on every draw, while a turned raster is copied like any
// other, clear corners skipped. The raster is the exact one (TextureCache::
// exact) resampled once, as SDL's turned copy would resample it each frame.
// Pure pixel work on surfaces: safe on the raster workers.
#include <compare>
#include <cstdint>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace engine {

// How a w x h sprite is turned: degrees counter-clockwise on screen about
// the pivot (a fraction of the rectangle, 0,0 top left), after mirroring
// within the rectangle. Read from a SpriteStyle.
struct Turn {
    float degrees = 0.0f;
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
};

// A turned raster's identity. Angles a thousandth of a degree apart (float
// noise between tiles of one slope) share one.
struct TurnKey {
    int w = 0, h = 0;
    std::int32_t milliDegrees = 0;
    std::int32_t pivotX = 0, pivotY = 0;  // in 1/4096 of the rectangle
    bool flipX = false, flipY = false;
    static TurnKey of(int w, int h, const Turn& turn);
    Turn turn() const;  // the turn the raster is made at
    auto operator<=>(const TurnKey&) const = default;
};

// Where a turned raster lies, in whole pixels from the top-left corner of
// the rectangle it turns: every pixel the turned rectangle touches.
struct TurnedBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TurnedBox&) const = default;
};
TurnedBox turnedBox(int w, int h, const Turn& turn);

// `src` (ARGB8888, the exact raster) turned into a new ARGB8888 surface of
// turnedBox(src->w, src->h, turn)'s size, sampled bilinearly with alpha
// weighting so that clear pixels leave no dark fringe. Null when SDL cannot
// make the surface. The caller owns the result.
SDL_Surface* turnSurface(const SDL_Surface* src, const Turn& turn);

}  // namespace engine
