#pragma once
// A GPU-side image owned by one of the Renderer's caches. A reference to one
// stays valid until the cache evicts it: use it within the frame it was
// fetched in and fetch it again next frame (fetching is a cheap lookup).
#include <climits>
#include <memory>

#include "platform/render/OpacityRuns.h"

struct SDL_Texture;

namespace engine {

struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0;  // pixels of this rasterisation
    int height = 0;
    // Size of the image at its natural resolution (an SVG's own width and
    // height, a PNG's pixels); 9-slice borders are measured in these pixels.
    float naturalWidth = 0;
    float naturalHeight = 0;
    bool placeholder = false;  // the magenta stand-in for a missing or broken file
    bool opaque = false;       // every pixel fully opaque: copied without blending when not faded
    // Exact rasters: where they are clear or opaque, for copies drawn one to
    // one (a window's software drawing).
    std::shared_ptr<const OpacityRuns> opacity;
    // The rows from this one to the bottom are fully opaque (a landscape
    // layer's ground): copied without blending, they hide what lies beneath
    // (the browser's drawing). height or more: none.
    int opaqueFromRow = INT_MAX;
};

}  // namespace engine
