#pragma once
// Where a raster is fully clear, fully opaque or in between, as rectangles
// that tile it: the raster is cut into cells of kCell x kCell pixels, each
// band of cells into runs of one kind, and bands with the same runs are
// joined. A copy drawn one to one can then skip the clear runs and copy the
// opaque ones without blending: a wide background layer is mostly one or the
// other, and blending every pixel of it was most of a frame in software.
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

struct OpacityRuns {
    static constexpr int kCell = 32;
    enum class Kind : std::uint8_t { Clear, Opaque, Mixed };
    struct Run {
        int x = 0, y = 0, w = 0, h = 0;
        Kind kind = Kind::Mixed;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;  // band by band, top to bottom; left to right within a band

    // Of an ARGB8888 surface; empty for another format.
    static OpacityRuns of(const SDL_Surface* argb);
    bool opaque() const;  // every pixel fully opaque
};

}  // namespace engine
