/*
 * Reads the alpha of a surface cell by cell and builds the run list band by band. A cell either
 * widens the last run of its band or starts a new one, and a finished band that repeats the one
 * above is folded into it. The runs therefore tile the surface without gaps, which opaque() relies
 * on.
 */
#include "platform/render/OpacityRuns.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

OpacityRuns::Kind cellKind(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    bool clear = true, opaque = true;
    for (int y = y0; y < y1; ++y) {
        // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = x0; x < x1; ++x) {
            const Uint32 a = row[x] >> 24;
            clear = clear && a == 0;
            opaque = opaque && a == 0xff;
        }
        // Once both flags are false no later row can change the answer.
        if (!clear && !opaque) return OpacityRuns::Kind::Mixed;
    }
    return clear ? OpacityRuns::Kind::Clear : opaque ? OpacityRuns::Kind::Opaque : OpacityRuns::Kind::Mixed;
}

}  // namespace

OpacityRuns OpacityRuns::of(const SDL_Surface* s) {
    OpacityRuns out;
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return out;
    std::size_t bandStart = 0;  // index of the previous band's first run
    for (int y = 0; y < s->h; y += kCell) {
        const int h = std::min(kCell, s->h - y);
        const std::size_t start = out.runs.size();
        for (int x = 0; x < s->w; x += kCell) {
            const int w = std::min(kCell, s->w - x);
            const Kind k = cellKind(s, x, y, x + w, y + h);
            if (out.runs.size() > start && out.runs.back().kind == k)
                out.runs.back().w += w;
            else
                out.runs.push_back({x, y, w, h, k});
        }
        // The same runs as the band above: one taller band instead.
        const std::size_t n = out.runs.size() - start;
        // Compares against the last band kept. A fully opaque 100 x 64 surface gives one run of
        // 100 x 32 per band, joined into a single 100 x 64 run.
        bool same = y > 0 && start - bandStart == n;
        for (std::size_t i = 0; same && i < n; ++i) {
            const Run& a = out.runs[bandStart + i];
            const Run& b = out.runs[start + i];
            same = a.x == b.x && a.w == b.w && a.kind == b.kind;
        }
        if (same) {
            for (std::size_t i = 0; i < n; ++i) out.runs[bandStart + i].h += h;
            out.runs.resize(start);
        } else {
            bandStart = start;
        }
    }
    return out;
}

bool OpacityRuns::opaque() const {
    return !runs.empty() && std::all_of(runs.begin(), runs.end(), [](const Run& r) { return r.kind == Kind::Opaque; });
}

}  // namespace engine
