/*
 * Resamples a pixel raster once into a turned copy, working backwards: each output pixel is
 * rotated back into the source and blends the four texels around that point. The output's size and
 * position come from the bounds of the four turned corners, so a surface only lines up with a box
 * computed from the same size and turn. Keys round a turn to whole steps, letting nearly equal
 * turns compare equal, and can be expanded into the rounded turn again. Nothing is kept between
 * calls.
 */
#include "platform/render/TurnedRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A power of two, so common fractions survive the round trip exactly: 0.5 is stored as 2048 and
// comes back as 0.5.
constexpr float kPivotSteps = 4096.0f;

struct Rotation {
    float c, s;  // cos and sin of the on-screen counter-clockwise angle
    explicit Rotation(float degrees) {
        const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        c = static_cast<float>(std::cos(r));
        s = static_cast<float>(std::sin(r));
    }
    // Screen y points down: counter-clockwise takes +x towards -y.
    Vec2 forward(Vec2 d) const { return {d.x * c + d.y * s, -d.x * s + d.y * c}; }
    // The transpose of forward(), which for a rotation is its inverse. At 90 degrees forward()
    // takes (1, 0) to (0, -1), and this takes it back.
    Vec2 back(Vec2 d) const { return {d.x * c - d.y * s, d.x * s + d.y * c}; }
};

}  // namespace

TurnKey TurnKey::of(int w, int h, const Turn& turn) {
    TurnKey k;
    k.w = w;
    k.h = h;
    float deg = std::fmod(turn.degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270, the same key as a
    // turn of 270.
    if (deg < 0.0f) deg += 360.0f;
    // The remainder is taken after rounding because rounding can reach a full circle: 359.9996
    // gives 360000, which must share the key of 0.
    k.milliDegrees = static_cast<std::int32_t>(std::lround(deg * 1000.0f)) % 360000;
    k.pivotX = static_cast<std::int32_t>(std::lround(turn.pivot.x * kPivotSteps));
    k.pivotY = static_cast<std::int32_t>(std::lround(turn.pivot.y * kPivotSteps));
    k.flipX = turn.flipX;
    k.flipY = turn.flipY;
    return k;
}

Turn TurnKey::turn() const {
    return {static_cast<float>(milliDegrees) / 1000.0f,
            {static_cast<float>(pivotX) / kPivotSteps, static_cast<float>(pivotY) / kPivotSteps},
            flipX,
            flipY};
}

// Mirroring is ignored, since it happens within the rectangle and leaves the outline as it was. A
// 100 x 50 sprite at 90 degrees about its centre gives x 25, y -25, w 50, h 100.
TurnedBox turnedBox(int w, int h, const Turn& turn) {
    const Rotation rot(turn.degrees);
    const Vec2 pivot{turn.pivot.x * static_cast<float>(w), turn.pivot.y * static_cast<float>(h)};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Vec2 corners[4] = {
        {0, 0}, {static_cast<float>(w), 0}, {0, static_cast<float>(h)}, {static_cast<float>(w), static_cast<float>(h)}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 q = pivot + rot.forward(corners[i] - pivot);
        // The first corner replaces the zeros; otherwise the box would always reach back to the
        // origin.
        x0 = i == 0 ? q.x : std::min(x0, q.x);
        y0 = i == 0 ? q.y : std::min(y0, q.y);
        x1 = i == 0 ? q.x : std::max(x1, q.x);
        y1 = i == 0 ? q.y : std::max(y1, q.y);
    }
    // A corner a hair past a pixel's edge (float noise of a quarter turn) does not take that pixel.
    constexpr float kNoise = 1e-3f;
    TurnedBox b;
    b.x = static_cast<int>(std::floor(x0 + kNoise));
    b.y = static_cast<int>(std::floor(y0 + kNoise));
    b.w = std::max(1, static_cast<int>(std::ceil(x1 - kNoise)) - b.x);
    b.h = std::max(1, static_cast<int>(std::ceil(y1 - kNoise)) - b.y);
    return b;
}

SDL_Surface* turnSurface(const SDL_Surface* src, const Turn& turn) {
    // The shifts below read alpha, red, green and blue from fixed places in a 32-bit pixel, so
    // another format yields null, as a null source does.
    if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    const int w = src->w, h = src->h;
    const TurnedBox box = turnedBox(w, h, turn);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const Rotation rot(turn.degrees);
    const Vec2 pivot{turn.pivot.x * static_cast<float>(w), turn.pivot.y * static_cast<float>(h)};
    auto texel = [&](int x, int y) -> Uint32 {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;  // clear outside the rectangle
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch)[x];
    };
    for (int j = 0; j < box.h; ++j) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + j * out->pitch);
        for (int i = 0; i < box.w; ++i) {
            // Pixels are sampled at their centres. With no turn, u and v then come out whole and
            // the texel is copied unblended.
            const Vec2 q{static_cast<float>(box.x + i) + 0.5f, static_cast<float>(box.y + j) + 0.5f};
            Vec2 p = pivot + rot.back(q - pivot);
            // Mirroring comes before the turn, so going backwards it is undone after it.
            if (turn.flipX) p.x = static_cast<float>(w) - p.x;
            if (turn.flipY) p.y = static_cast<float>(h) - p.y;
            const float u = p.x - 0.5f, v = p.y - 0.5f;
            const float fu = std::floor(u), fv = std::floor(v);
            const int tx = static_cast<int>(fu), ty = static_cast<int>(fv);
            // Index -1 is let through because its right or lower neighbour may be texel 0; beyond
            // these limits all four texels are clear.
            if (tx < -1 || ty < -1 || tx >= w || ty >= h) {
                row[i] = 0;
                continue;
            }
            const float ax = u - fu, ay = v - fv;
            const float weight[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
            const Uint32 px[4] = {texel(tx, ty), texel(tx + 1, ty), texel(tx, ty + 1), texel(tx + 1, ty + 1)};
            // Colours weighed by their alpha: a clear neighbour thins the edge, it does not darken it.
            float a = 0, r = 0, g = 0, b = 0;
            // Half opaque red and half clear sums to alpha 127.5 and red 127.5 * 255; dividing
            // gives red 255 at alpha 128.
            for (int k = 0; k < 4; ++k) {
                const float wa = weight[k] * static_cast<float>(px[k] >> 24);
                a += wa;
                r += wa * static_cast<float>((px[k] >> 16) & 0xff);
                g += wa * static_cast<float>((px[k] >> 8) & 0xff);
                b += wa * static_cast<float>(px[k] & 0xff);
            }
            // Such an alpha would round to 0 anyway, and leaving here keeps the divisions below
            // away from zero.
            if (a < 0.5f) {
                row[i] = 0;
                continue;
            }
            auto byte = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
            row[i] = byte(a) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
        }
    }
    return out;
}

}  // namespace engine
